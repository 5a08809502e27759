#pragma once
// SurfacePng: writes what the renderer drew (an RGBA surface) as a PNG file through the game's
// own picture codec, so the front end needs no image library of its own.

#include <SDL.h>

#include <string>

namespace gv {

// Writes surface (SDL_PIXELFORMAT_ABGR8888) to path; false with the reason in error otherwise.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace gv
