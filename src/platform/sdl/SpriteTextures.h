#pragma once
// SpriteTextures: pictures by name, made at first use from the pixel art under data/art. A
// picture is a grid of characters, each naming a colour of a palette:
//   { "palette": "art/palettes/main", "pixels": ["..kk..", ".kyyk."] }
// A palette is { "colors": { "k": "#1a1c2c", "y": "#ffcd75" } }; "." is always transparent.
// A name without art yields nullptr and the front end draws the picture's colour instead.

#include <SDL.h>

#include <map>
#include <string>

namespace gv {

class ResourceLibrary;

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, const ResourceLibrary* library)
        : renderer(renderer), library(library) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    SDL_Texture* Get(const std::string& name);

private:
    SDL_Texture* Make(const std::string& name);
    SDL_Renderer* renderer;
    const ResourceLibrary* library;
    std::map<std::string, SDL_Texture*> textures;
};

}  // namespace gv
