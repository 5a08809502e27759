/*
 * Keeps one running hash per tile for this frame and the last, and turns their differences into
 * rectangles to redraw. A frame runs Begin, then Add for each drawing, then Settle, which fills
 * the dirty flags. Touches, Mark and Damaged work on those flags, so they belong after Settle;
 * Mark may widen the damage and Damaged be asked again.
 */
#include "platform/sdl/DamageGrid.h"

#include <algorithm>

namespace gv {

void DamageGrid::Begin(const void* surface, int w, int h) {
    if (surface != target || w != width || h != height) {
        target = surface;
        width = w;
        height = h;
        // Rounded up so a partial tile at the edge is covered: a width of 100 gives 4 columns.
        columns = (w + kTile - 1) / kTile;
        rows = (h + kTile - 1) / kTile;
        known = false;
    }
    // A tile nothing draws into stays 0, so one left empty in both frames counts as unchanged.
    now.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
}

bool DamageGrid::Tiles(const SDL_Rect& area, int& x0, int& y0, int& x1, int& y1) const {
    if (area.w <= 0 || area.h <= 0 || area.x >= width || area.y >= height || area.x + area.w <= 0 ||
        area.y + area.h <= 0)
        return false;
    // Clamped before dividing. The far side uses the last pixel inside: x 30 with w 4 ends at
    // pixel 33, so tiles 0 and 1.
    x0 = std::max(0, area.x) / kTile;
    y0 = std::max(0, area.y) / kTile;
    x1 = std::min(columns - 1, (area.x + area.w - 1) / kTile);
    y1 = std::min(rows - 1, (area.y + area.h - 1) / kTile);
    return true;
}

void DamageGrid::Add(const SDL_Rect& area, uint64_t hash) {
    int x0, y0, x1, y1;
    if (!Tiles(area, x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y) {
        uint64_t* row = now.data() + static_cast<size_t>(y) * static_cast<size_t>(columns);
        for (int x = x0; x <= x1; ++x) row[x] = HashMix(row[x], hash);
    }
}

int DamageGrid::TilesOf(const SDL_Rect& area) const {
    int x0, y0, x1, y1;
    return Tiles(area, x0, y0, x1, y1) ? (x1 - x0 + 1) * (y1 - y0 + 1) : 0;
}

void DamageGrid::Settle() {
    const bool all = !known || last.size() != now.size();
    dirty.resize(now.size());
    for (size_t i = 0; i < now.size(); ++i) dirty[i] = all || now[i] != last[i];
    // The swap leaves older hashes in now until Begin zeroes them, so no Add may come between.
    last.swap(now);
    known = true;
}

bool DamageGrid::Touches(const SDL_Rect& area) const {
    int x0, y0, x1, y1;
    if (!Tiles(area, x0, y0, x1, y1)) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (dirty[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)]) return true;
    return false;
}

void DamageGrid::Mark(const SDL_Rect& area) {
    int x0, y0, x1, y1;
    if (!Tiles(area, x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) dirty[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)] = 1;
}

// The result is the grid's own list, rebuilt by each call.
const std::vector<SDL_Rect>& DamageGrid::Damaged() {
    damaged.clear();
    {
        // Runs of changed tiles along each row; a run lined up with one of the row above (the same
        // columns) lengthens that rectangle downwards instead of starting one.
        std::vector<size_t> open;  // rectangles reaching the row above
        for (int y = 0; y < rows; ++y) {
            std::vector<size_t> reaching;
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(columns);
            for (int x = 0; x < columns;) {
                if (!dirty[at + static_cast<size_t>(x)]) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < columns && dirty[at + static_cast<size_t>(end)]) ++end;
                SDL_Rect run{x * kTile, y * kTile, (end - x) * kTile, kTile};
                auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
                    return damaged[i].x == run.x && damaged[i].w == run.w;
                });
                if (above != open.end()) {
                    // Held by index, since push_back may move the rectangles. Tiles 2 and 3 dirty
                    // in rows 0 and 1 give one rectangle, 64 x 64 at (64, 0).
                    damaged[*above].h += kTile;
                    reaching.push_back(*above);
                } else {
                    reaching.push_back(damaged.size());
                    damaged.push_back(run);
                }
                x = end;
            }
            // Only runs of this row carry on, so a clean row between two equal runs keeps them
            // separate.
            open = std::move(reaching);
        }
        // Tiles at the right and bottom edges reach past the target.
        for (SDL_Rect& r : damaged) {
            // At width 100, the tile starting at 96 is cut from 32 to 4 pixels.
            r.w = std::min(r.w, width - r.x);
            r.h = std::min(r.h, height - r.y);
        }
    }
    return damaged;
}

}  // namespace gv
