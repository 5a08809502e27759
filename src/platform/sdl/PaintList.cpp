#include "platform/sdl/PaintList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace gv {
namespace {

// A float's bits (the web build's standard library has no std::bit_cast).
uint64_t Bits(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

uint64_t RectHash(uint64_t h, const SDL_Rect& r) {
    h = HashMix(h, (static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32) | static_cast<uint32_t>(r.y));
    return HashMix(h, (static_cast<uint64_t>(static_cast<uint32_t>(r.w)) << 32) | static_cast<uint32_t>(r.h));
}

}  // namespace

uint64_t PaintList::HashOf(uint64_t h, SDL_Color c) {
    return HashMix(h, (static_cast<uint64_t>(c.r) << 24) | (static_cast<uint64_t>(c.g) << 16) |
                          (static_cast<uint64_t>(c.b) << 8) | c.a);
}

uint64_t PaintList::HashOf(uint64_t h, const SDL_FRect& r, float angle) {
    h = HashMix(h, (Bits(r.x) << 32) | Bits(r.y));
    h = HashMix(h, (Bits(r.w) << 32) | Bits(r.h));
    return HashMix(h, Bits(angle));
}

uint64_t PaintList::IdentityOf(const std::string& name) { return HashMix(1, std::hash<std::string>{}(name)); }

const ArtCoverage& PaintList::CoverageOf(const SDL_Surface& art, uint64_t identity) {
    auto it = coverages.find(identity);
    if (it == coverages.end() || !it->second.coverage.From(art))
        it = coverages.insert_or_assign(identity, Kept{ArtCoverage(art), frames}).first;
    it->second.seen = frames;
    return it->second.coverage;
}

void PaintList::Begin(bool track) {
    ++frames;
    // An art not drawn for two seconds' frames is read again if it comes back (texts come and go).
    std::erase_if(coverages, [this](const auto& entry) { return frames - entry.second.seen > 120; });
    tracking = track;
    paints.clear();
    pixelsDrawn = 0;
    const SDL_Surface* target = blend.Target();
    if (!track) {
        grid.Forget();
        if (target) pixelsDrawn = static_cast<int64_t>(target->w) * target->h;
        return;
    }
    grid.Begin(target, target->w, target->h);
}

void PaintList::Clear(SDL_Color c) {
    if (!tracking) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer);
        return;
    }
    const SDL_Rect all{0, 0, blend.Target()->w, blend.Target()->h};
    paints.push_back({Paint::Kind::Clear, {}, c, nullptr, all, true, {}});
    grid.Add(all, HashOf(RectHash(2, all), c));
}

void PaintList::Fill(const SDL_FRect& rect, SDL_Color c) {
    if (!tracking) {
        if (c.a < 255) {
            blend.Fill(rect, c);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    const SDL_Rect area = blend.FillArea(rect);
    if (area.w <= 0) return;
    paints.push_back({Paint::Kind::Fill, rect, c, nullptr, area, c.a == 255, {}});
    grid.Add(area, HashOf(RectHash(3, blend.FillRect(rect)), c));
}

void PaintList::Copy(const SDL_Surface& art, const SDL_FRect& rect, SDL_Color tint, uint64_t identity, bool opaque) {
    if (!tracking) {
        blend.Copy(art, rect, tint);
        return;
    }
    const SDL_Rect area = blend.CopyArea(rect);
    if (area.w <= 0 || art.w <= 0 || art.h <= 0) return;
    paints.push_back({Paint::Kind::Copy, rect, tint, &art, area, opaque && tint.a == 255, {}});
    // Sampled over the whole rectangle: where it reaches off the target counts too.
    const SDL_Rect sampled = blend.CopyRect(rect);
    const uint64_t hash = HashMix(HashOf(RectHash(4, sampled), tint), identity);
    // Over a few tiles, a see-through art (a frame, a text) leaves the tiles where all it samples
    // is transparent as they are: it does not damage them.
    constexpr int kFewTiles = 4;
    if (opaque || grid.TilesOf(area) <= kFewTiles) {
        grid.Add(area, hash);
        return;
    }
    const ArtCoverage& coverage = CoverageOf(art, identity);
    grid.Add(area, hash, [&](const SDL_Rect& part) {
        int x0, y0, x1, y1;
        SoftwareBlend::Sampled(sampled, art.w, art.h, part, x0, y0, x1, y1);
        return coverage.Shows(x0, y0, x1, y1);
    });
}

void PaintList::BySdl(const SDL_FRect& rect, uint64_t hash, std::function<void()> draw) {
    if (!tracking) {
        draw();
        return;
    }
    // Turned any way, it stays within the circle through its corners (in the target's pixels,
    // with a pixel or two to spare for SDL's rounding).
    SDL_Rect out = blend.CopyRect(rect);
    const float radius = std::hypot(static_cast<float>(out.w), static_cast<float>(out.h)) / 2 + 3;
    const float cx = static_cast<float>(out.x) + static_cast<float>(out.w) / 2;
    const float cy = static_cast<float>(out.y) + static_cast<float>(out.h) / 2;
    const SDL_Rect area{static_cast<int>(std::floor(cx - radius)), static_cast<int>(std::floor(cy - radius)),
                        static_cast<int>(std::ceil(2 * radius)) + 1, static_cast<int>(std::ceil(2 * radius)) + 1};
    paints.push_back({Paint::Kind::Sdl, rect, {}, nullptr, area, false, std::move(draw)});
    grid.Add(area, HashMix(6, hash));
}

void PaintList::Draw(const Paint& paint) {
    switch (paint.kind) {
        case Paint::Kind::Clear: blend.Clear(paint.color); break;
        case Paint::Kind::Fill: blend.Fill(paint.rect, paint.color); break;
        case Paint::Kind::Copy: blend.Copy(*paint.art, paint.rect, paint.color); break;
        case Paint::Kind::Sdl: paint.draw(); break;
    }
}

void PaintList::DrawNow() {
    if (!tracking) return;
    blend.SetClip(nullptr);
    for (const Paint& paint : paints) Draw(paint);
    paints.clear();
    tracking = false;
    grid.Forget();
    pixelsDrawn = static_cast<int64_t>(blend.Target()->w) * blend.Target()->h;
}

void PaintList::Finish() {
    if (!tracking) return;
    grid.Settle();
    // SDL's drawings to be made again damage all they may reach, which may reach others. Such a
    // drawing is made once, in the one rectangle of damage it lies in: where it reaches into
    // several, the rectangle around them is damaged, which may reach more of them in turn.
    std::vector<char> again(paints.size(), 0);
    std::vector<SDL_Rect> damaged;
    for (bool settled = false; !settled;) {
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = 0; i < paints.size(); ++i) {
                if (paints[i].kind != Paint::Kind::Sdl || again[i] || !grid.Touches(paints[i].area)) continue;
                grid.Mark(paints[i].area);
                again[i] = 1;
                grew = true;
            }
        }
        damaged = grid.Damaged();
        settled = true;
        for (size_t i = 0; i < paints.size() && settled; ++i) {
            if (!again[i]) continue;
            SDL_Rect around{};
            int reached = 0;
            for (const SDL_Rect& r : damaged) {
                if (!SDL_HasIntersection(&r, &paints[i].area)) continue;
                if (reached++ == 0)
                    around = r;
                else
                    SDL_UnionRect(&around, &r, &around);
            }
            if (reached > 1) {
                grid.Mark(around);
                settled = false;
            }
        }
    }
    pixelsDrawn = 0;
    for (const SDL_Rect& rect : damaged) {
        pixelsDrawn += static_cast<int64_t>(rect.w) * rect.h;
        blend.SetClip(&rect);
        // What lies under the last drawing painting all of the rectangle opaque never shows.
        size_t first = 0;
        for (size_t i = paints.size(); i-- > 0;) {
            const SDL_Rect& a = paints[i].area;
            if (paints[i].covers && a.x <= rect.x && a.y <= rect.y && a.x + a.w >= rect.x + rect.w &&
                a.y + a.h >= rect.y + rect.h) {
                first = i;
                break;
            }
        }
        for (size_t i = first; i < paints.size(); ++i) {
            const Paint& paint = paints[i];
            if (SDL_HasIntersection(&paint.area, &rect) && (paint.kind != Paint::Kind::Sdl || again[i])) Draw(paint);
        }
    }
    blend.SetClip(nullptr);
    paints.clear();
}

}  // namespace gv
