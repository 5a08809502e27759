#pragma once
// DamageGrid: which parts of a target changed since the last frame drawn into it. The target is
// cut into square tiles; each frame every drawing adds its own hash to the tiles it may touch, in
// drawing order, so a tile's hash stands for the ordered list of everything painting into it. A
// tile whose hash equals last frame's would come out with the pixels it already has; the others
// are handed back merged into a few rectangles, to be cleared and drawn again.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gv {

// Mixes a value into a running hash (order counts).
inline uint64_t HashMix(uint64_t hash, uint64_t value) {
    uint64_t x = (hash ^ value) + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class DamageGrid {
public:
    static constexpr int kTile = 32;  // target pixels a side

    // Starts a frame over a w x h target. Last frame's hashes count only for the same target at
    // the same size, kept since (nothing else drew into it).
    void Begin(const void* target, int w, int h);
    // Forgets last frame's hashes: every tile counts as changed at the next Damaged.
    void Forget() { known = false; }
    // A drawing that may change the pixels of area (target pixels), summed up by hash.
    void Add(const SDL_Rect& area, uint64_t hash);
    // The same, leaving out the tiles where shows(part) is false: `part`, the tile's pixels
    // within area, are left as they are by the drawing.
    template <class Shows>
    void Add(const SDL_Rect& area, uint64_t hash, Shows&& shows) {
        int x0, y0, x1, y1;
        if (!Tiles(area, x0, y0, x1, y1)) return;
        for (int y = y0; y <= y1; ++y) {
            uint64_t* row = now.data() + static_cast<size_t>(y) * static_cast<size_t>(columns);
            const int top = std::max(area.y, y * kTile), bottom = std::min(area.y + area.h, (y + 1) * kTile);
            for (int x = x0; x <= x1; ++x) {
                const int left = std::max(area.x, x * kTile), right = std::min(area.x + area.w, (x + 1) * kTile);
                if (shows(SDL_Rect{left, top, right - left, bottom - top})) row[x] = HashMix(row[x], hash);
            }
        }
    }
    // How many tiles an area reaches.
    int TilesOf(const SDL_Rect& area) const;
    // Ends the frame's drawings: the tiles whose list of drawings changed (every tile when last
    // frame's is not known) count as damaged, and this frame's hashes are kept for the next.
    void Settle();
    // Whether any tile the area reaches is damaged; and marking all of them so.
    bool Touches(const SDL_Rect& area) const;
    void Mark(const SDL_Rect& area);
    // The damaged tiles merged into rectangles (target pixels).
    const std::vector<SDL_Rect>& Damaged();

private:
    const void* target = nullptr;
    int width = 0, height = 0, columns = 0, rows = 0;
    bool known = false;
    // The tiles an area reaches, false when none.
    bool Tiles(const SDL_Rect& area, int& x0, int& y0, int& x1, int& y1) const;
    std::vector<uint64_t> now, last;
    std::vector<char> dirty;
    std::vector<SDL_Rect> damaged;
};

}  // namespace gv
