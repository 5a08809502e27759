#include "platform/sdl/SdlRenderer.h"


#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlParticles.h"
#include "platform/sdl/SurfacePng.h"
#include "service/Texture.h"

namespace gv {
namespace {

// The software renderer turns every copy with a turn into a rotated temporary surface; an
// upright copy (nearly every one) takes the plain, much cheaper path.
void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& rect, float angle) {
    if (std::fabs(angle) < 0.01f)
        SDL_RenderCopyF(renderer, texture, nullptr, &rect);
    else
        SDL_RenderCopyExF(renderer, texture, nullptr, &rect, angle, nullptr, SDL_FLIP_NONE);
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// An untextured, upright, fully opaque fill over the whole logical screen.
bool CoversTheScreen(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Picture || !item.image || !item.image->sprite.empty()) return false;
    if (item.image->color.a * item.alpha < 1.0f || item.image->fillAmount < 1 || std::fabs(item.angle) >= 0.01f)
        return false;
    const auto& r = item.rect;
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= SdlRenderer::kLogicalWidth &&
           r.y + r.h >= SdlRenderer::kLogicalHeight;
}

// The screen area an item may paint: a turned one may reach out by its diagonal, a label past
// its box by its size.
SDL_FRect Reach(const DrawItem& item) {
    const auto& r = item.rect;
    float reach = item.kind == DrawItem::Kind::Label || std::fabs(item.angle) >= 0.01f ? std::max(r.w, r.h) : 0;
    return {r.x - reach, r.y - reach, r.w + 2 * reach, r.h + 2 * reach};
}

// What a text set so shows: the same for the same pixels, whenever they were set.
uint64_t TextIdentity(const std::string& lines, int size, SDL_Color fill, int rim, SDL_Color rimColor, int align) {
    uint64_t h = HashMix(5, std::hash<std::string>{}(lines));
    h = HashMix(h, static_cast<uint64_t>(static_cast<uint32_t>(size)) << 32 | static_cast<uint32_t>(rim));
    h = HashMix(h, static_cast<uint64_t>(fill.r) << 16 | static_cast<uint64_t>(fill.g) << 8 | fill.b);
    h = HashMix(h, static_cast<uint64_t>(rimColor.r) << 16 | static_cast<uint64_t>(rimColor.g) << 8 | rimColor.b);
    return HashMix(h, static_cast<uint64_t>(static_cast<uint32_t>(align)));
}

// Whether any of the item can land on the screen.
bool MayShow(const DrawItem& item) {
    SDL_FRect a = Reach(item);
    return a.x + a.w > 0 && a.y + a.h > 0 && a.x < SdlRenderer::kLogicalWidth && a.y < SdlRenderer::kLogicalHeight;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const ResourceLibrary* library, SDL_Surface* target)
    : renderer(renderer), sprites(renderer, library), blend(renderer, target), paints(renderer, blend), texts(renderer) {
    SDL_AddEventWatch(WindowChanged, this);
}

SdlRenderer::~SdlRenderer() { SDL_DelEventWatch(WindowChanged, this); }

int SdlRenderer::WindowChanged(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        static_cast<SdlRenderer*>(self)->resized = true;
    return 0;
}

void SdlRenderer::Render(World& world) {
    sprites.SetRuntimePictures(&world.Service<TextureStore>());
    layout = ScreenLayout::Build(world, {kLogicalWidth, kLogicalHeight}, textScale);
    blend.BeginFrame(kLogicalWidth, kLogicalHeight);
    // What lies under an opaque panel over the whole screen (a scene opening from black) is not
    // drawn: nothing of it would show.
    std::optional<size_t> cover;
    for (size_t i = layout.items.size(); i-- > 0 && !cover;)
        if (CoversTheScreen(layout.items[i])) cover = i;
    // Straight into the surface, the frame's drawings are kept and drawn where they change.
    // Not straight (the accelerated renderer), nothing is kept: what SDL draws is drawn at once.
    if (resized.exchange(false)) paints.Forget();
    paints.Begin(blend.Active() && tracking);
    if (blend.Active()) {
        paints.Clear({0, 0, 0, 255});
    } else {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    if (!cover) {
        Color background = Color::Black();
        if (Camera* camera = world.FindObjectOfType<Camera>()) background = camera->backgroundColor;
        SDL_Color bg = ToSdl(background);
        bg.a = 255;
        const SDL_FRect all{0, 0, kLogicalWidth, kLogicalHeight};
        if (blend.Active()) {
            paints.Fill(all, bg);
        } else {
            SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
            // Drawn straight: a blend mode left from the last frame would blend every pixel of it.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer, &all);
        }
    }
    // The caches' clock counts frames drawn, at 60 a second: what they keep then outlives the
    // same frames however fast the frames come (a run without pacing keeps what a player's does).
    now = static_cast<Uint32>(framesDrawn++ * 1000 / 60);
    zoomLettersSet = 0;
    const size_t first = cover.value_or(0);
    FindHidden(first);
    for (size_t i = first; i < layout.items.size(); ++i)
        if (!hidden[i]) Draw(layout.items[i]);
    DrawParticles(renderer, sprites, blend.Active() ? &paints : nullptr, world, {kLogicalWidth, kLogicalHeight}, now);
    DrawFocusRing();
    paints.Finish();
    // After the frame's drawing is done: setting a text may swap what the cache keeps of it.
    if (cover) PresetCovered(*cover);
    texts.Sweep(now);
    sprites.Sweep(now);
    std::erase_if(labelScales, [this](const auto& entry) { return now - entry.second.seen > 1000; });
    std::erase_if(lastFits, [this](const auto& entry) { return now - entry.second.seen > 1000; });
}

void SdlRenderer::PresetCovered(size_t cover) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    auto spentMs = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 /
               static_cast<double>(frequency);
    };
    if (frameStart == 0 || spentMs() >= presetUntilMs) return;
    // What the labels keep between frames stays as it was: the first frame they are drawn in
    // sizes and fits them as it would have.
    auto scales = labelScales;
    auto fits = lastFits;
    presetOnly = true;
    for (size_t i = 0; i < cover && spentMs() < presetUntilMs; ++i)
        if (layout.items[i].kind == DrawItem::Kind::Label) Draw(layout.items[i]);
    presetOnly = false;
    labelScales = std::move(scales);
    lastFits = std::move(fits);
}

void SdlRenderer::DrawFocusRing() {
    if (focusId == 0) return;
    for (const DrawItem& item : layout.items) {
        if (!item.object || item.object->Id() != focusId || !item.raycast) continue;
        auto draw = [renderer = renderer, rect = item.rect] {
            // Gold outside, dark inside: seen on light and dark buttons alike.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            for (int k = 0; k < 5; ++k) {
                float g = static_cast<float>(k + 2);
                SDL_FRect ring{rect.x - g, rect.y - g, rect.w + 2 * g, rect.h + 2 * g};
                if (k == 0)
                    SDL_SetRenderDrawColor(renderer, 20, 15, 26, 255);
                else
                    SDL_SetRenderDrawColor(renderer, 246, 196, 67, 255);
                SDL_RenderDrawRectF(renderer, &ring);
            }
        };
        const SDL_FRect reach{item.rect.x - 6, item.rect.y - 6, item.rect.w + 12, item.rect.h + 12};
        paints.BySdl(reach, PaintList::HashOf(7, reach, 0), draw);
        return;
    }
}


bool SdlRenderer::PaintsOpaque(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Picture || !item.image || std::fabs(item.angle) >= 0.01f) return false;
    const Image& image = *item.image;
    if (image.fillAmount < 1 || image.preserveAspect || image.color.a * item.alpha < 1) return false;
    return image.sprite.empty() || sprites.IsOpaque(image.sprite);
}

void SdlRenderer::FindHidden(size_t first) {
    const auto& items = layout.items;
    hidden.assign(items.size(), false);
    // Pictures are drawn rounded to whole pixels (copies) or filled (plain colour); these are
    // the pixels an opaque one paints either way, and those another item may touch.
    auto sure = [](const ScreenRect& r) {
        float x0 = std::max(std::round(r.x), std::ceil(r.x)), y0 = std::max(std::round(r.y), std::ceil(r.y));
        float x1 = std::min(std::round(r.x) + std::round(r.w), std::floor(r.x + r.w));
        float y1 = std::min(std::round(r.y) + std::round(r.h), std::floor(r.y + r.h));
        return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    };
    auto touched = [](const SDL_FRect& a) {
        float x0 = std::min(std::round(a.x), std::floor(a.x)), y0 = std::min(std::round(a.y), std::floor(a.y));
        float x1 = std::max(std::round(a.x) + std::round(a.w), std::ceil(a.x + a.w));
        float y1 = std::max(std::round(a.y) + std::round(a.h), std::ceil(a.y + a.h));
        return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    };
    // The opaque rectangles met so far, going from the top down.
    std::vector<SDL_FRect> covers;
    for (size_t i = items.size(); i-- > first;) {
        const DrawItem& item = items[i];
        SDL_FRect area = touched(Reach(item));
        for (const SDL_FRect& c : covers) {
            if (area.x >= c.x && area.y >= c.y && area.x + area.w <= c.x + c.w && area.y + area.h <= c.y + c.h) {
                hidden[i] = true;
                break;
            }
        }
        if (!hidden[i] && PaintsOpaque(item)) {
            SDL_FRect c = sure(item.rect);
            if (c.w > 0 && c.h > 0) covers.push_back(c);
        }
    }
}

void SdlRenderer::Draw(DrawItem& item) {
    if (item.rect.w <= 0 || item.rect.h <= 0 || !MayShow(item)) return;
    if (item.kind == DrawItem::Kind::Picture || item.kind == DrawItem::Kind::Texture)
        DrawPicture(item);
    else
        DrawLabel(item);
}

void SdlRenderer::DrawPicture(const DrawItem& item) {
    SDL_FRect rect{item.rect.x, item.rect.y, item.rect.w, item.rect.h};
    Color color = item.image ? item.image->color : item.rawImage->color;
    color.a *= item.alpha;
    const std::string& name = item.image ? item.image->sprite : item.rawImage->texture;
    if (color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    // Blended at alpha 0 every pixel stays as it is (a fade's last frames).
    if (c.a == 0) return;
    if (item.image && item.image->fillAmount < 1) rect.w *= std::max(0.0f, item.image->fillAmount);
    const bool fitted = item.image && item.image->preserveAspect;
    const bool upright = std::fabs(item.angle) < 0.01f;
    const SpriteTextures::Solid* solid = upright && !fitted ? sprites.SolidOf(name) : nullptr;
    if (solid || name.empty()) {
        // One colour all over (a backdrop, a panel): a fill, not a stretched copy. An opaque
        // fill looks the same unblended, and the software renderer fills it far faster.
        if (solid) c = SpriteTextures::Multiply(solid->color, c);
        if (c.a == 0) return;
        if (blend.Active()) {
            paints.Fill(rect, c);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &rect);
    } else if (SDL_Texture* texture = sprites.Get(name)) {
        if (fitted) {
            int tw = 1, th = 1;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            float fit = std::min(rect.w / static_cast<float>(tw), rect.h / static_cast<float>(th));
            float w = static_cast<float>(tw) * fit, h = static_cast<float>(th) * fit;
            rect = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
        }
        if (upright) {
            // Upright: whole pixels and, at a steady size, a copy at it, so SDL does not scale it
            // every frame.
            rect = {std::round(rect.x), std::round(rect.y), std::round(rect.w), std::round(rect.h)};
            const SDL_Rect at{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
                              static_cast<int>(rect.h)};
            // Drawn straight, the art is sampled at the drawn size as it is drawn: no copy at
            // that size is made, whether the size holds or moves, and a tint costs no more.
            if (const SDL_Surface* art = blend.Active() ? sprites.ArtOf(name) : nullptr) {
                paints.Copy(*art, rect, c, PaintList::IdentityOf(name), sprites.IsOpaque(name));
                return;
            }
            texture = sprites.GetForDraw(name, at.w, at.h, now);
        }
        auto draw = [renderer = renderer, texture, rect, c, angle = item.angle] {
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            Copy(renderer, texture, rect, angle);
        };
        paints.BySdl(rect, PaintList::HashOf(HashMix(PaintList::HashOf(8, rect, item.angle), PaintList::IdentityOf(name)), c),
                     draw);
    } else {
        auto draw = [renderer = renderer, rect, c] {
            // A picture without art yet: its colour, framed, so the gap is visible.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r / 2, c.g / 2, c.b / 2, c.a);
            SDL_RenderFillRectF(renderer, &rect);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderDrawRectF(renderer, &rect);
        };
        paints.BySdl(rect, PaintList::HashOf(PaintList::HashOf(9, rect, 0), c), draw);
    }
}

int SdlRenderer::LabelSize(const DrawItem& item, float exact, float& stretch, bool& shrunk) {
    stretch = 1;
    shrunk = false;
    int size = static_cast<int>(std::lround(exact));
    if (!item.object) return size;
    auto [it, fresh] = labelScales.try_emplace(item.object->Id(), LabelScale{item.scale, now});
    bool moving = !fresh && it->second.scale != item.scale;
    it->second = {item.scale, now};
    // At its own scale a moving label is set as it stands: the last step of a zoom then ends on
    // the text it keeps, not on one more ladder size.
    const int own = static_cast<int>(std::lround(static_cast<float>(item.text->fontSize) * textScale));
    // One first seen at under half its own size is taken to be zooming in already (setting it at
    // that size would be set again on the next frame).
    if (fresh && exact < 0.5f * static_cast<float>(own)) moving = true;
    if (!moving || exact <= 0 || item.scale == 1 || size == own) return size;
    // Smaller than its own size, it is set at that once and drawn shrunk: a zoom in or out sets
    // no new size a frame, and its box is the one it has at its own size, so it breaks and fits
    // as it does standing still there.
    if (exact < static_cast<float>(own) && own >= 4) {
        stretch = exact / static_cast<float>(own);
        shrunk = true;
        return own;
    }
    // Larger (a pop past its size), steps of a quarter: set a little larger than drawn, so it
    // only ever shrinks.
    constexpr float kStep = 1.25f;
    float ladder = 4;
    while (ladder < exact && ladder < 256) ladder *= kStep;
    size = static_cast<int>(std::lround(ladder));
    stretch = exact / static_cast<float>(size);
    return size;
}

TextCache::Fitted SdlRenderer::FitLabel(const DrawItem& item, const std::string& text, int size, int minSize,
                                        int boxW, int boxH, int rim, bool words) {
    if (!item.object) return texts.Fit(text, size, minSize, boxW, boxH, rim, words);
    LastFit& last = lastFits[item.object->Id()];
    last.seen = now;
    // A box that only grows or shrinks in height (a panel opening) keeps the lines a text was
    // broken into at its width. The fit found is the largest size that fits: if it still fits,
    // it stays the answer for a taller box when it was the size asked for, and for a lower one
    // always (nothing larger fitted the taller box before).
    bool same = last.fit.size > 0 && last.text == text && last.size == size && last.minSize == minSize &&
                last.boxW == boxW && last.rim == rim && last.words == words;
    if (same && last.fit.w <= boxW && last.fit.h <= boxH &&
        (last.fit.size == std::clamp(size, 4, 256) || boxH <= last.boxH)) {
        last.boxH = boxH;
        return last.fit;
    }
    // The text cache's own search, size by size from the largest down, each size asked for with
    // no height limit: its answer depends on the width alone, so the cache keeps it however the
    // height moves.
    constexpr int kNoLimit = 1 << 20;
    const int largest = std::clamp(size, 4, 256), smallest = std::clamp(minSize, 4, largest);
    TextCache::Fitted fit;
    // A box narrower than the rim fits no size (a card turned edge on): the smallest is the answer.
    for (int s = boxW < 2 * rim ? smallest : largest; s >= smallest; --s) {
        fit = texts.Fit(text, s, s, boxW, kNoLimit, rim, words);
        if (fit.size == 0 || (fit.w <= boxW && fit.h <= boxH)) break;
    }
    last = {text, size, minSize, boxW, boxH, rim, words, fit, now};
    return fit;
}

void SdlRenderer::DrawLabel(DrawItem& item) {
    const Text& text = *item.text;
    float alpha = text.color.a * item.alpha;
    if (alpha <= 0) return;
    float stretch = 1;
    bool shrunk = false;
    int size = LabelSize(item, static_cast<float>(text.fontSize) * item.scale, stretch, shrunk);
    int rim = 0;
    SDL_Color rimColor{0, 0, 0, 255};
    if (item.outline) {
        rim = std::max(1, static_cast<int>(std::lround(static_cast<float>(item.outline->effectDistance) * item.scale / stretch)));
        rimColor = ToSdl(item.outline->effectColor);
        rimColor.a = 255;
    }
    SDL_Color fill = ToSdl(text.color);
    fill.a = 255;  // the whole label fades through the texture's alpha, rim included
    // Fitted at the unsquashed width, so a turning card keeps its lines.
    float wrap = item.squash > 0.01f ? item.rect.w / item.squash : item.rect.w;
    // The box at the size the text is set in (a scaling label is set at a ladder step or its own
    // size). A hair of slack: the box divided back by the stretch would otherwise come out a pixel
    // short on some frames of a zoom and break the text anew.
    // A label scaled in height alone (a panel opening) keeps its width, so across it is
    // stretched by its scale across.
    float slack = stretch != 1 ? 0.01f : 0.0f;
    float across = stretch;
    if (stretch != 1 && item.scale > 0 && item.scaleAcross > 0) across = stretch * item.scaleAcross / item.scale;
    float boxW = wrap / across + slack, boxH = item.rect.h / stretch + slack;
    // A text runs onto more lines where it has word gaps, and is set smaller where it still
    // does not fit; a single word (a number such as "10/10") only shrinks.
    bool words = text.text.find_first_of(" \n") != std::string::npos;
    // The floor is on the screen's pixels, but a label shrunk from its own size has the floor it
    // has standing there.
    int minSize = std::min(size, shrunk ? kMinTextSize
                                        : static_cast<int>(std::lround(static_cast<float>(kMinTextSize) / stretch)));
    TextCache::Fitted fit = FitLabel(item, text.text, size, minSize, static_cast<int>(std::floor(std::max(0.0f, boxW))),
                                     static_cast<int>(std::floor(std::max(0.0f, boxH))), rim, words);
    // Wrapped lines line up on the side the label is pinned to.
    int align = text.pivot.x < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                : text.pivot.x > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                       : TTF_WRAPPED_ALIGN_CENTER;
    // Drawn straight where it can be (upright, into the software renderer's surface): from its
    // pixels, scaled and faded as it is drawn.
    const bool straight = blend.Active() && std::fabs(item.angle) < 0.01f;
    // A label still under half its size on its way in is a smudge a few pixels high: when this
    // frame has set its share of such texts already, it shows from a later frame.
    if (shrunk && stretch < 0.5f && !texts.Has(fit.lines, fit.size, fill, 0, rim, rimColor, align)) {
        if (presetOnly) return;  // it waits for its share of a frame as it would have
        if (zoomLettersSet > 0 && zoomLettersSet + fit.lines.size() > kZoomLettersAFrame) return;
        zoomLettersSet += fit.lines.size();
    }
    const SDL_Surface* pixels = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    if (straight) {
        pixels = texts.Pixels(fit.lines, fit.size, fill, 0, rim, rimColor, align);
        if (!pixels) return;
        w = pixels->w;
        h = pixels->h;
    } else {
        // The cache lets a text's pixels go once it is asked for its texture (and the other way
        // round), which a kept drawing of the same text may still read: this frame is drawn as it
        // comes from here.
        paints.DrawNow();
        texture = texts.Get(fit.lines, fit.size, fill, 0, w, h, rim, rimColor, align);
        if (!texture) return;
    }
    if (presetOnly) return;
    // Drawn as a whole at its scale (its letters keep their shape in a panel opening in height).
    float fw = static_cast<float>(w) * stretch, fh = static_cast<float>(h) * stretch;
    float x = item.rect.x + (wrap - fw) * text.pivot.x - (wrap - item.rect.w) / 2;
    float y = item.rect.y + (item.rect.h - fh) * (1 - text.pivot.y);
    SDL_FRect dst{x, y, fw, fh};
    // Squashed with its card when the card turns about y.
    if (item.squash < 1) {
        float cx = item.rect.x + item.rect.w / 2;
        dst.x = cx + (dst.x - cx) * item.squash;
        dst.w *= item.squash;
    }
    item.setSize = static_cast<float>(fit.size) * stretch;
    item.ink = {dst.x, dst.y, dst.w, dst.h};
    if (pixels) {
        paints.Copy(*pixels, dst, SDL_Color{255, 255, 255, Channel(alpha)},
                    TextIdentity(fit.lines, fit.size, fill, rim, rimColor, align));
        return;
    }
    SDL_SetTextureAlphaMod(texture, Channel(alpha));
    Copy(renderer, texture, dst, item.angle);
}

bool SdlRenderer::RenderToPng(World& world, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* soft = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!soft) {
        Log::Error(std::string("Could not draw off screen: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    bool ok = true;
    {
        SdlRenderer drawer(soft, world.GetResources().Library(), surface);
        drawer.Render(world);
        SDL_RenderPresent(soft);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (std::string why; !SaveSurfacePng(rgba, path, why)) {
            Log::Error("Could not write " + path + ": " + why);
            ok = false;
        }
        if (rgba) SDL_FreeSurface(rgba);
    }
    SDL_DestroyRenderer(soft);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace gv
