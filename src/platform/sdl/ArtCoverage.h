#pragma once
// ArtCoverage: where a picture's art has any pixel that is not wholly transparent, kept as a
// summed table over small blocks of the art, so that whether a rectangle of the art shows
// anything is four look-ups. A drawing changes no pixel where the art it samples is wholly
// transparent: the damage grid leaves those tiles out (a full-screen frame of red edges pulsing
// damages only the tiles along its edges).

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace gv {

class ArtCoverage {
  public:
    // Reads the art (ARGB8888) once.
    explicit ArtCoverage(const SDL_Surface& art);
    // Whether any pixel of the art in columns x0..x1 and rows y0..y1 (inclusive, within the art)
    // is not wholly transparent. Counted by whole blocks, so it may say so where the rectangle's
    // own pixels are all transparent, never the other way.
    bool Shows(int x0, int y0, int x1, int y1) const;
    // Whether it was read from this surface as it is now.
    bool From(const SDL_Surface& art) const {
        return &art == source && art.pixels == pixels && art.w == w && art.h == h;
    }

  private:
    const SDL_Surface* source;
    const void* pixels;
    int w, h;
    int shift = 0;  // blocks of (1 << shift) art pixels a side
    int blocksW = 0, blocksH = 0;
    // (blocksW + 1) x (blocksH + 1): at [y][x] how many blocks above and left of it show anything.
    std::vector<uint16_t> sums;  // at most 4 096 blocks
};

}  // namespace gv
