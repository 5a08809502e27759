#pragma once
// SpriteTextures: pictures by name, made at first use from the pixel art under data/art. A
// picture is a grid of characters, each naming a colour of a palette:
//   { "palette": "art/palettes/main", "pixels": ["..kk..", ".kyyk."] }
// A palette is { "colors": { "k": "#1a1c2c", "y": "#ffcd75" } }; "." is always transparent.
// A name without art yields nullptr and the front end draws the picture's colour instead.
// Pictures made at run time (downloaded ones) come from the World's picture store by name.

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace gv {

class ResourceLibrary;
class TextureStore;

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, const ResourceLibrary* library)
        : renderer(renderer), library(library) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    SDL_Texture* Get(const std::string& name);
    // Where run-time pictures are looked up (the World being drawn).
    void SetRuntimePictures(const TextureStore* store) { runtime = store; }
    // The picture enlarged to exactly w x h pixels, made once and kept while it is drawn: the
    // software renderer then copies it without scaling. Falls back to Get for odd sizes.
    SDL_Texture* GetSized(const std::string& name, int w, int h, Uint32 now);
    // What to draw the picture from at w x h: the copy at that size once the size is drawn on a
    // few frames running, else the art itself for the renderer to scale. A scale animation passes
    // through a new size nearly every frame (and eases out over a few); a copy for each would cost
    // as much to make as the scaled draw and hold its pixels (megabytes while cards fly in).
    SDL_Texture* GetForDraw(const std::string& name, int w, int h, Uint32 now);
    // A picture whose every pixel has one colour (a plain panel, a 1 x 1 backdrop): the front end
    // fills its rectangle instead of stretching a copy over it.
    struct Solid {
        SDL_Color color;
    };
    // Its colour, or nullptr when the picture has several (or no art).
    const Solid* SolidOf(const std::string& name);
    static SDL_Color Multiply(SDL_Color a, SDL_Color b);
    // Whether every pixel of the picture is fully opaque (what it is drawn over never shows).
    bool IsOpaque(const std::string& name) { return Get(name) && opaque.count(name) > 0; }
    // The art of a picture drawn nearest (pixel art, not a run-time photograph), in ARGB8888;
    // nullptr when there is none.
    const SDL_Surface* ArtOf(const std::string& name);
    // Ends a frame; drops enlarged copies not drawn for half a second.
    void Sweep(Uint32 now);
    // How many enlarged copies are kept now, and their pixels.
    size_t SizedCount() const { return sized.size(); }

private:
    SDL_Texture* Make(const std::string& name);
    SDL_Texture* MakeRuntime(const std::string& name);
    SDL_Renderer* renderer;
    const ResourceLibrary* library;
    const TextureStore* runtime = nullptr;
    std::map<std::string, SDL_Texture*> textures;
    std::map<std::string, SDL_Surface*> surfaces;  // the art of each texture
    struct Sized {
        SDL_Texture* texture = nullptr;
        Uint32 lastUsed = 0;
    };
    using SizedKey = std::tuple<std::string, int, int>;
    std::map<SizedKey, Sized> sized;
    // Sizes without a copy yet: the frames they have been drawn on, running.
    struct Pending {
        Uint64 since = 0, last = 0;
    };
    static constexpr Uint64 kSteadyFrames = 3;
    std::map<SizedKey, Pending> drawnOnce;
    Uint64 frame = 0;
    std::map<std::string, Solid> solids;
    std::set<std::string> opaque;
    Uint32 lastSweep = 0;
};

}  // namespace gv
