#pragma once
// SpriteTextures: pictures by name, made at first use from the pixel art under data/art. A
// picture is a grid of characters, each naming a colour of a palette:
//   { "palette": "art/palettes/main", "pixels": ["..kk..", ".kyyk."] }
// A palette is { "colors": { "k": "#1a1c2c", "y": "#ffcd75" } }; "." is always transparent.
// A name without art yields nullptr and the front end draws the picture's colour instead.
// Pictures made at run time (downloaded ones) come from the World's picture store by name.

#include <SDL.h>

#include <map>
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
    // The picture at w x h with its colours multiplied by tint (alpha included), made once and
    // kept while it is drawn: drawn as it is, without the per-pixel colour and alpha modulation
    // the software renderer would otherwise do (particles). Falls back to Get for odd sizes.
    SDL_Texture* GetTinted(const std::string& name, int w, int h, SDL_Color tint, Uint32 now);
    // Drops enlarged and tinted copies not drawn for a few seconds (animations pass through
    // many sizes).
    void Sweep(Uint32 now);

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
    using TintedKey = std::tuple<std::string, int, int, Uint32>;
    std::map<TintedKey, Sized> tinted;
    Uint32 lastSweep = 0;
};

}  // namespace gv
