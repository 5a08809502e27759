/*
 * Renders strings with SDL2_ttf and hands back the kept result when the same string is asked for
 * again in the same style. Get and Pixels share one entry per style through Find, have Set render
 * what is missing, and pass the result to Keep, which maintains the byte counts that Sweep budgets
 * by. Fit works apart from those entries, on cached widths and metrics taken from a measuring
 * face. Sweep ends a frame and sets the clock that later uses are stamped with, so dropping idle
 * texts depends on its being called every frame.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/Log.h"

namespace gv {
namespace {

// Tried in order, and the first file that yields any bytes is used: the regular weight serves only
// where the bold one gives none.
const char* kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// The whole file, or nothing when it cannot be read.
std::vector<unsigned char> ReadWhole(const char* path) {
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path, "rb");
    if (!f) return bytes;
    unsigned char block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    // A read that failed halfway counts as unreadable, so the constructor moves on to the next
    // candidate instead of keeping a cut-off font.
    if (std::ferror(f)) bytes.clear();
    std::fclose(f);
    return bytes;
}

}  // namespace

// Both early returns leave fontPath empty, which keeps Ready false, so Get, Pixels and Fit return
// before they touch a face.
TextCache::TextCache(SDL_Renderer* renderer) : renderer(renderer) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text drawing is off: ") + TTF_GetError());
        return;
    }
    for (const char* candidate : kFontCandidates) {
        fontData = ReadWhole(candidate);
        if (!fontData.empty()) {
            fontPath = candidate;
            break;
        }
    }
    if (fontPath.empty()) {
        Log::Error("Text drawing is off: the DejaVu font is not installed (fonts-dejavu-core)");
        return;
    }
    // Opened now, before the first frame: opening the font is the first text's largest cost.
    MeasureFont(kFirstSize);
}

// The textures belong to the renderer, so the cache has to be destroyed before it. The faces are
// closed before TTF_Quit, and while fontData, which they read from, still exists.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries) Free(entry);
    for (Face& face : faces) TTF_CloseFont(face.font);
    if (measure.font) TTF_CloseFont(measure.font);
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextCache::Open(int size) {
    // One failure is final for every size: later calls return here, so a broken font is logged
    // once and not on every frame.
    if (faceFailed) return nullptr;
    // Every face reads the font from the one copy in memory: opened from its file, a face makes
    // hundreds of small reads of it, at its opening and as it loads glyphs.
    SDL_RWops* source = SDL_RWFromConstMem(fontData.data(), static_cast<int>(fontData.size()));
    // The 1 gives the stream to SDL2_ttf, which closes it along with the face. The stream points
    // into fontData without copying it, so that vector must not change while a face is open.
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, size) : nullptr;
    faceFailed = !font;
    if (!font) Log::Error(std::string("Could not open ") + fontPath + ": " + TTF_GetError());
    return font;
}

// This face never gets a rim, so widths and metrics are those of the bare glyphs and can be cached
// by size alone; Fit adds the rim itself.
TTF_Font* TextCache::MeasureFont(int size) {
    if (!measure.font) {
        measure.font = Open(size);
        measure.size = size;
    }
    if (!measure.font) return nullptr;
    if (measure.size != size) {
        if (TTF_SetFontSize(measure.font, size) != 0) return nullptr;
        measure.size = size;
    }
    return measure.font;
}

TTF_Font* TextCache::Font(int size, int outline) {
    // A running count rather than a time, so that uses within one frame are still ordered when the
    // oldest face is looked for.
    ++faceUses;
    Face* pick = nullptr;
    for (Face& face : faces)
        if (face.size == size && face.outline == outline) pick = &face;
    if (!pick && faces.size() < kFaces) {
        TTF_Font* font = Open(size);
        if (!font) return nullptr;
        // Recorded with outline 0, as a newly opened face has none; the check below then sets the
        // rim if one is wanted.
        faces.push_back({font, size, 0, 0});
        pick = &faces.back();
    }
    if (!pick) {
        // All kFaces are open and none matches, so the one unused longest is set anew. With six
        // faces in use, a seventh pair of size and outline takes over the face whose used count is
        // lowest.
        pick = &*std::min_element(faces.begin(), faces.end(),
                                  [](const Face& a, const Face& b) { return a.used < b.used; });
        if (TTF_SetFontSize(pick->font, size) != 0) return nullptr;
        pick->size = size;
    }
    if (pick->outline != outline) {
        TTF_SetFontOutline(pick->font, outline);
        pick->outline = outline;
    }
    pick->used = faceUses;
    return pick->font;
}

SDL_Surface* TextCache::Render(TTF_Font* font, const std::string& text, SDL_Color color, int wrapWidth,
                               int align) {
    // Set on every call, because a face is shared by texts of different alignment and keeps the
    // last one given. The caller owns the returned surface.
    TTF_SetFontWrappedAlign(font, align);
    // A wrap width of 0 breaks at the text's own line breaks only.
    return wrapWidth > 0 || text.find('\n') != std::string::npos
               ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(std::max(0, wrapWidth)))
               : TTF_RenderUTF8_Blended(font, text.c_str(), color);
}

int TextCache::LineWidth(int size, const std::string& line) {
    if (line.empty()) return 0;
    auto [it, fresh] = widths.try_emplace(WidthKey{size, line});
    // Stamped on hits as well as on new entries, otherwise Sweep would drop widths that are still
    // asked for.
    it->second.lastUsed = clock;
    if (!fresh) return it->second.w;
    int w = 0, h = 0;
    TTF_Font* font = MeasureFont(size);
    if (!font || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) w = 0;
    it->second.w = w;
    return w;
}

const TextCache::Metrics* TextCache::MetricsAt(int size) {
    if (auto it = metrics.find(size); it != metrics.end()) return &it->second;
    TTF_Font* font = MeasureFont(size);
    if (!font) return nullptr;
    // The pointer stays good as more sizes are added, since std::map does not move its elements.
    // Sweep leaves these alone: Fit asks only for sizes 4 to 256, so there are at most 253.
    return &metrics.emplace(size, Metrics{TTF_FontLineSkip(font), TTF_FontHeight(font)})
                .first->second;
}

// Greedy breaking at spaces: as many words on a line as fit maxWidth; a word wider than that
// stands alone on its line. The text's own line breaks are kept.
std::vector<std::string> TextCache::BreakLines(int size, const std::string& text, int maxWidth,
                                               bool wrap) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!wrap) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t at = 0;
            // The bound includes size() so that an empty paragraph still passes once and gives an
            // empty line, which keeps blank lines in the text. Two spaces in a row yield an empty
            // word between them, so "a  b" keeps both spaces if it fits on one line; a leading
            // space is lost, because an empty line takes the next word without a gap.
            while (at <= paragraph.size()) {
                size_t gap = paragraph.find(' ', at);
                std::string word = paragraph.substr(at, gap == std::string::npos ? std::string::npos : gap - at);
                std::string longer = line.empty() ? word : line + " " + word;
                // An empty line accepts its word unmeasured, which is how a word wider than
                // maxWidth gets a line to itself.
                if (!line.empty() && LineWidth(size, longer) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = longer;
                }
                if (gap == std::string::npos) break;
                at = gap + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TextCache::Fitted TextCache::Fit(const std::string& text, int size, int minSize, int boxW, int boxH,
                                 int outline, bool wrap) {
    Fitted fitted;
    if (text.empty() || !Ready()) return fitted;
    size = std::clamp(size, 4, 256);
    // Clamped after size, because std::clamp needs its lower bound not above its upper one. A
    // minSize above size becomes size, and then just one size is tried.
    minSize = std::clamp(minSize, 4, size);
    outline = std::clamp(outline, 0, 16);
    FitKey key{size, minSize, boxW, boxH, outline, wrap, text};
    const Uint32 now = clock;
    if (auto it = fits.find(key); it != fits.end()) {
        it->second.lastUsed = now;
        return it->second.fitted;
    }
    for (int s = size; s >= minSize; --s) {
        const Metrics* sized = MetricsAt(s);
        if (!sized) return fitted;
        // The rim takes room on both sides: a box 200 wide with an outline of 2 leaves 196 for the
        // words.
        std::vector<std::string> lines = BreakLines(s, text, boxW - 2 * outline, wrap);
        int widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, LineWidth(s, line));
        fitted.size = s;
        fitted.lines.clear();
        for (size_t i = 0; i < lines.size(); ++i) fitted.lines += (i ? "\n" : "") + lines[i];
        // As the wrapped renderer stacks them: a line skip between lines, the font's height for
        // the last.
        int count = static_cast<int>(lines.size());
        fitted.w = widest + 2 * outline;
        // Three lines with a skip of 30, a height of 28 and an outline of 2 make 2 * 30 + 28 + 4 =
        // 92.
        fitted.h = (count - 1) * sized->lineSkip + sized->height + 2 * outline;
        // When no size fits, the loop runs out and fitted still holds the attempt at minSize, so
        // the caller may get a block larger than the box.
        if (fitted.w <= boxW && fitted.h <= boxH) break;
    }
    fits[key] = {fitted, now};
    return fitted;
}

namespace {
// Red ends up in the top byte and alpha in the lowest: {255, 128, 0, 255} gives 0xFF8000FF. Each
// part is widened first, as shifting 255 by 24 would not fit a signed int.
Uint32 Pack(SDL_Color c) { return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a; }
}  // namespace

TextCache::Key TextCache::KeyOf(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline,
                                SDL_Color outlineColor, int align) {
    return Key{size, Pack(color), wrapWidth, outline, outline > 0 ? Pack(outlineColor) : 0, align, text};
}

// The caller owns the result. If the rim cannot be made, the bare fill is returned, without the
// extra margin.
SDL_Surface* TextCache::Set(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline,
                            SDL_Color outlineColor, int align) {
    TTF_Font* font = Font(size, 0);
    if (!font) return nullptr;
    SDL_Surface* surface = Render(font, text, color, wrapWidth, align);
    ++rasterised;
    if (surface && outline > 0) {
        // The rim is the same text set with an outline on the face; the fill goes on top.
        TTF_Font* rimFont = Font(size, outline);
        SDL_Surface* rim = rimFont ? Render(rimFont, text, outlineColor, wrapWidth, align) : nullptr;
        if (rim) {
            // The rim surface is larger by outline on every side, so the fill is moved in by that
            // much to sit centred on it. Blending lets the rim show through where the fill is
            // transparent.
            SDL_Rect at{outline, outline, surface->w, surface->h};
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface, nullptr, rim, &at);
            SDL_FreeSurface(surface);
            surface = rim;
        }
    }
    return surface;
}

bool TextCache::Has(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline,
                    SDL_Color outlineColor, int align) const {
    // Clamped just as Get and Pixels do, or the key would differ: a text asked for at size 300 is
    // kept under 256. The lookup does not mark the entry as used.
    size = std::clamp(size, 4, 256);
    outline = std::clamp(outline, 0, 16);
    auto it = entries.find(KeyOf(text, size, color, wrapWidth, outline, outlineColor, align));
    return it != entries.end() && (it->second.pixels || it->second.texture || it->second.failed);
}

TextCache::Entry& TextCache::Find(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline,
                                  SDL_Color outlineColor, int align) {
    auto [it, fresh] = entries.try_emplace(KeyOf(text, size, color, wrapWidth, outline, outlineColor, align));
    Entry& entry = it->second;
    // An entry's bytes join frameBytes at its first use in a frame only; later changes in that
    // frame are added by Keep.
    if (fresh || entry.usedFrame != frame) {
        entry.usedFrame = frame;
        frameBytes += entry.Bytes();
    }
    entry.lastUsed = clock;
    return entry;
}

// Takes ownership of both pointers and frees whatever they replace; passing the pointer already
// kept leaves it alive. The size is read from pixels only, so Get fills in w and h itself when it
// hands over just a texture.
void TextCache::Keep(Entry& entry, SDL_Surface* pixels, SDL_Texture* texture) {
    const size_t before = entry.Bytes();
    if (entry.pixels && entry.pixels != pixels) SDL_FreeSurface(entry.pixels);
    if (entry.texture && entry.texture != texture) SDL_DestroyTexture(entry.texture);
    entry.pixels = pixels;
    entry.texture = texture;
    if (pixels) entry.w = pixels->w, entry.h = pixels->h;
    const size_t after = entry.Bytes();
    keptBytes = keptBytes + after - before;
    if (entry.usedFrame == frame) frameBytes = frameBytes + after - before;
}

// Leaves the entry in the map for the caller to erase, and does not touch frameBytes, so it is
// meant for entries that are not counted there.
void TextCache::Free(Entry& entry) {
    keptBytes -= entry.Bytes();
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.pixels = nullptr;
    entry.texture = nullptr;
}

// The cache owns the texture, which lasts until its entry is dropped or Pixels is asked for the
// same text. On an early nullptr, w and h are left as they were.
SDL_Texture* TextCache::Get(const std::string& text, int size, SDL_Color color, int wrapWidth,
                            int& w, int& h, int outline, SDL_Color outlineColor, int align) {
    if (text.empty() || !Ready()) return nullptr;
    size = std::clamp(size, 4, 256);
    outline = std::clamp(outline, 0, 16);
    Entry& entry = Find(text, size, color, wrapWidth, outline, outlineColor, align);
    if (!entry.texture && !entry.failed) {
        // Made from the pixels kept for drawing straight, if any; those are let go then, since
        // a text drawn through the renderer once (turning) is mostly drawn so again.
        SDL_Surface* pixels = entry.pixels ? entry.pixels : Set(text, size, color, wrapWidth, outline, outlineColor, align);
        SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
        entry.failed = !texture;
        if (pixels) entry.w = pixels->w, entry.h = pixels->h;
        // Only pixels made just now are freed here; those the entry already held are freed by
        // Keep.
        if (pixels && !entry.pixels) SDL_FreeSurface(pixels);
        Keep(entry, nullptr, texture);
    }
    w = entry.w;
    h = entry.h;
    return entry.texture;
}

const SDL_Surface* TextCache::Pixels(const std::string& text, int size, SDL_Color color, int wrapWidth, int outline,
                                     SDL_Color outlineColor, int align) {
    if (text.empty() || !Ready()) return nullptr;
    size = std::clamp(size, 4, 256);
    outline = std::clamp(outline, 0, 16);
    Entry& entry = Find(text, size, color, wrapWidth, outline, outlineColor, align);
    if (!entry.pixels && !entry.failed) {
        SDL_Surface* pixels = Set(text, size, color, wrapWidth, outline, outlineColor, align);
        entry.failed = !pixels;
        // Drawn straight from now on: the texture is let go.
        Keep(entry, pixels, nullptr);
    }
    return entry.pixels;
}

void TextCache::DropIdle() {
    std::vector<std::map<Key, Entry>::iterator> idle;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->second.usedFrame != frame) idle.push_back(it);
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : idle) {
        // The difference is what texts not used in this frame hold. A 200 x 40 text takes 32000
        // bytes in one form, so eight idle ones fit within the 262144 allowed and a ninth starts
        // the dropping.
        if (keptBytes - frameBytes <= kIdleBytes) break;
        Free(it->second);
        // Erasing from a std::map invalidates only that iterator, so the others collected in idle
        // remain usable.
        entries.erase(it);
    }
}

void TextCache::Sweep(Uint32 now) {
    clock = now;
    // Has to come before the frame count moves on, since DropIdle tells idle entries by comparing
    // usedFrame with the frame now ending.
    if (keptBytes - frameBytes > kIdleBytes) DropIdle();
    ++frame;
    frameBytes = 0;
    if (now - lastSweep < 500) return;
    lastSweep = now;
    for (auto it = entries.begin(); it != entries.end();) {
        // The unsigned subtraction still gives the right age when the millisecond clock wraps past
        // zero. As this part runs at most every 500 ms, an entry can outlive its 1500 ms somewhat.
        if (now - it->second.lastUsed > 1500) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fits.begin(); it != fits.end();)
        it = now - it->second.lastUsed > 1500 ? fits.erase(it) : std::next(it);
    for (auto it = widths.begin(); it != widths.end();)
        it = now - it->second.lastUsed > 1500 ? widths.erase(it) : std::next(it);
}

}  // namespace gv
