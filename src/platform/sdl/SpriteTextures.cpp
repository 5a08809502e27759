/*
 * Turns picture names into SDL textures, each built at its first request and looked up by name
 * afterwards. Get is the way in: it calls Make for character-grid art or MakeRuntime for pixels
 * from the picture store, and the queries for a size, a solid colour or the art call it first so
 * that the maps they read are filled. Copies at drawn sizes live in a second cache, which
 * GetForDraw feeds once a size holds steady and Sweep thins by age. Sweep also advances the frame
 * counter GetForDraw relies on, so it has to run once per frame. Callers own none of the pointers
 * they receive.
 */
#include "platform/sdl/SpriteTextures.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "service/Texture.h"

namespace gv {
namespace {

// The channel order of the window's surface (X11, the dummy driver) with alpha in the spare byte:
// the software renderer then blends each picture on its fast path. In any other order it takes
// the generic one, which unpacks every channel of every pixel: a played stage took three times as
// long to draw.
constexpr Uint32 kArtFormat = SDL_PIXELFORMAT_ARGB8888;

// Accepts "#" with six or eight hex digits and packs them with red in the top byte and alpha in
// the lowest. On failure rgba is left untouched, so use it only after a true result. Eight digits
// fill the 32 bits exactly, so value cannot overflow.
bool ParseHex(const std::string& text, Uint32& rgba) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    Uint32 value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int digit = (c >= '0' && c <= '9') ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<Uint32>(digit);
    }
    // Six digits carry no alpha, so they move up a byte and become opaque: "#1a1c2c" gives
    // 0x1A1C2CFF.
    rgba = text.size() == 7 ? (value << 8) | 0xFF : value;
    return true;
}

}  // namespace

// Must run while the renderer still exists, because SDL_DestroyRenderer frees its textures itself.
// The first map can hold nulls for names without a picture; sized copies are stored only when
// their texture was made.
SpriteTextures::~SpriteTextures() {
    for (auto& [name, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [key, entry] : sized) SDL_DestroyTexture(entry.texture);
    for (auto& [name, surface] : surfaces) SDL_FreeSurface(surface);
}

SDL_Texture* SpriteTextures::Get(const std::string& name) {
    auto it = textures.find(name);
    if (it != textures.end()) return it->second;
    SDL_Texture* texture = Make(name);
    // A null result is stored too, so a name without art costs one attempt and logs its warning
    // once rather than every frame.
    textures[name] = texture;
    return texture;
}

SDL_Texture* SpriteTextures::MakeRuntime(const std::string& name) {
    std::shared_ptr<const Texture> picture = runtime->Find(name);
    // The byte count is checked against four bytes a pixel because SDL reads the buffer by width
    // and height alone.
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() < static_cast<size_t>(picture->width) * picture->height * 4)
        return nullptr;
    // This surface only borrows the picture's bytes, hence the const_cast; the shared pointer
    // keeps them alive until the conversion below has copied them into a surface of its own.
    SDL_Surface* bytes = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture->rgba.data()), picture->width, picture->height, 32,
        picture->width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* surface = bytes ? SDL_ConvertSurfaceFormat(bytes, kArtFormat, 0) : nullptr;
    if (bytes) SDL_FreeSurface(bytes);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // photographs, not pixel art
    surfaces[name] = surface;
    return texture;
}

SDL_Texture* SpriteTextures::Make(const std::string& name) {
    if (runtime && name.rfind("runtime:", 0) == 0) return MakeRuntime(name);
    if (!library || name.empty()) return nullptr;
    const Json* art = library->Document("art/" + name);
    if (!art || !art->is_object() || !art->contains("pixels")) return nullptr;
    const std::string& file = library->FileOf("art/" + name);
    std::map<char, Uint32> colors;
    const Json* palette = nullptr;
    // The palette is either a string naming another document or an object written inline. Without
    // a usable one colors stays empty, and each character but "." remains transparent with a
    // warning.
    if (art->contains("palette") && art->at("palette").is_string())
        palette = library->Document(art->at("palette").get<std::string>());
    else if (art->contains("palette"))
        palette = &art->at("palette");
    if (palette && palette->contains("colors")) {
        for (auto& [key, value] : palette->at("colors").items()) {
            Uint32 rgba;
            if (key.size() == 1 && value.is_string() && ParseHex(value.get<std::string>(), rgba))
                colors[key[0]] = rgba;
        }
    }
    const Json& rows = art->at("pixels");
    int h = static_cast<int>(rows.size());
    // The first row sets the width for the whole picture; an empty list, or a first row that is
    // empty or not a string, gives 0 and no picture.
    int w = h > 0 && rows[0].is_string() ? static_cast<int>(rows[0].get<std::string>().size()) : 0;
    if (w == 0) {
        Log::Warning(file + ": key \"pixels\": expected rows of characters");
        return nullptr;
    }
    // Zero is fully transparent, so skipped rows, short rows and unknown characters need no
    // further handling.
    std::vector<Uint32> pixels(static_cast<size_t>(w * h), 0);
    // One warning per picture names the first bad row; the picture is still drawn, padded or
    // cut to the width of its first row, so a slip in the art never hides a card.
    bool warned = false;
    auto warn = [&](int y, const std::string& problem) {
        if (warned) return;
        warned = true;
        Log::Warning(file + ": key \"pixels\": row " + std::to_string(y + 1) + " " + problem);
    };
    for (int y = 0; y < h; ++y) {
        const Json& entry = rows[static_cast<size_t>(y)];
        if (!entry.is_string()) {
            warn(y, "is not a string of characters");
            continue;
        }
        const std::string& row = entry.get_ref<const std::string&>();
        if (static_cast<int>(row.size()) != w)
            warn(y, "has " + std::to_string(row.size()) + " characters, expected " + std::to_string(w));
        for (int x = 0; x < w && x < static_cast<int>(row.size()); ++x) {
            char ch = row[static_cast<size_t>(x)];
            // Tested before the palette, so a "." entry there has no effect.
            if (ch == '.') continue;
            auto c = colors.find(ch);
            if (c != colors.end())
                pixels[static_cast<size_t>(y * w + x)] = c->second;
            else
                warn(y, std::string("uses '") + ch + "', which the palette does not name");
        }
    }
    // Reading pixels[0] is valid because w and h are both above zero here. A wholly transparent
    // picture counts as solid too.
    if (std::all_of(pixels.begin(), pixels.end(), [&](Uint32 p) { return p == pixels[0]; })) {
        Uint32 p = pixels[0];
        solids[name] = {SDL_Color{Uint8(p >> 24), Uint8(p >> 16), Uint8(p >> 8), Uint8(p)}};
    }
    if (std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p & 0xFF) == 0xFF; })) opaque.insert(name);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kArtFormat);
    if (!surface) return nullptr;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, since SDL may pad them beyond w * 4.
        auto* out =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 rgba = pixels[static_cast<size_t>(y * w + x)];
            // Rotates alpha from the lowest byte to the top one: 0x1A1C2CFF becomes 0xFF1A1C2C.
            out[x] = (rgba >> 8) | (rgba << 24);  // to alpha, red, green, blue
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        surfaces[name] = surface;  // kept for copies at the sizes drawn
    } else {
        SDL_FreeSurface(surface);
    }
    return texture;
}

// The returned copy may be destroyed by a later Sweep, so ask again each frame instead of keeping
// the pointer.
SDL_Texture* SpriteTextures::GetSized(const std::string& name, int w, int h, Uint32 now) {
    SDL_Texture* plain = Get(name);
    auto source = surfaces.find(name);
    // The 1024 limit on each side caps one copy at 4 MB of pixels.
    if (!plain || source == surfaces.end() || w <= 0 || h <= 0 || w > 1024 || h > 1024) return plain;
    SDL_Surface* art = source->second;
    if (art->w == w && art->h == h) return plain;
    SizedKey key{name, w, h};
    auto it = sized.find(key);
    if (it == sized.end()) {
        // Enlarged once with nearest sampling; drawing it is then a plain blend, no scaling.
        SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, art->format->format);
        SDL_Texture* texture = nullptr;
        if (big) {
            // Without blending the blit copies alpha as it is; blending onto the empty surface
            // would alter half-transparent pixels.
            SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_NONE);
            SDL_Rect all{0, 0, w, h};
            if (SDL_BlitScaled(art, nullptr, big, &all) == 0) texture = SDL_CreateTextureFromSurface(renderer, big);
            SDL_FreeSurface(big);
        }
        // Nothing is cached on failure, so the next call tries again.
        if (!texture) return plain;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = sized.emplace(key, Sized{texture, now}).first;
    }
    it->second.lastUsed = now;
    return it->second.texture;
}

SDL_Texture* SpriteTextures::GetForDraw(const std::string& name, int w, int h, Uint32 now) {
    SizedKey key{name, w, h};
    if (sized.count(key) == 0) {
        // The key may be moved away here because GetSized builds its own. A size first seen in
        // frame 10 starts with since and last both 10.
        auto [it, fresh] = drawnOnce.try_emplace(std::move(key), Pending{frame, frame});
        Pending& seen = it->second;
        // Twice in one frame (a row of equal cards) counts as steady at once.
        bool steady = !fresh && (seen.last == frame || (seen.last + 1 == frame &&
                                                        frame - seen.since + 1 >= kSteadyFrames));
        if (!steady) {
            // A skipped frame restarts the run: last drawn in 10 and again in 12, since becomes
            // 12.
            if (seen.last + 1 < frame) seen.since = frame;
            seen.last = frame;
            return Get(name);
        }
        drawnOnce.erase(it);
    }
    return GetSized(name, w, h, now);
}

const SDL_Surface* SpriteTextures::ArtOf(const std::string& name) {
    // Get runs first because it is what fills surfaces. Run-time pictures have a surface there as
    // well, but are drawn with linear scaling, so they are excluded by prefix.
    if (!Get(name) || name.rfind("runtime:", 0) == 0) return nullptr;
    auto it = surfaces.find(name);
    return it == surfaces.end() ? nullptr : it->second;
}

const SpriteTextures::Solid* SpriteTextures::SolidOf(const std::string& name) {
    if (!Get(name)) return nullptr;
    auto it = solids.find(name);
    // The pointer stays valid for this object's lifetime, as map nodes do not move and solids are
    // never erased.
    return it == solids.end() ? nullptr : &it->second;
}

SDL_Color SpriteTextures::Multiply(SDL_Color a, SDL_Color b) {
    // Adding 127 rounds to the nearest level: 128 by 127 gives 64, where plain division would give
    // 63. A factor of 255 leaves the other value unchanged.
    auto mul = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x * y + 127) / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

void SpriteTextures::Sweep(Uint32 now) {
    // Counted before the early return, so frames advance even when nothing is swept.
    ++frame;
    // Unsigned subtraction keeps the interval right when the millisecond clock wraps. For the same
    // reason now must not lie before the times given to GetSized, or a fresh copy would look very
    // old.
    if (now - lastSweep < 500) return;
    lastSweep = now;
    // The counter has already moved on, so at frame 20 a size last drawn in 19 is kept and one
    // from 18 is dropped.
    std::erase_if(drawnOnce, [this](const auto& entry) { return entry.second.last + 1 < frame; });
    auto sweep = [now](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (now - it->second.lastUsed > 500) {
                SDL_DestroyTexture(it->second.texture);
                // erase returns the following entry, so the loop steps forward only when it keeps
                // one.
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(sized);
}

}  // namespace gv
