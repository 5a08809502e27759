/*
 * Boils an art's alpha down to a table of running block counts, once, in the constructor; each
 * later query reads only that table and never the pixels again. Block size, table width and the
 * query's rounding all hang on the one shift chosen first. The art must be at least one pixel wide
 * and high, as queries clamp to w - 1 and h - 1.
 */
#include "platform/sdl/ArtCoverage.h"

#include <algorithm>

namespace gv {

ArtCoverage::ArtCoverage(const SDL_Surface& art)
    : source(&art), pixels(art.pixels), w(art.w), h(art.h) {
    // Blocks small enough to tell a tile's part of the art apart, few enough to keep the table
    // small (a screen-sized art is read into 3 600 blocks of 16 x 16 pixels).
    constexpr int64_t kMostBlocks = 1 << 12;
    // Sizes round up, so a partial block at the right or bottom edge still counts.
    while ((static_cast<int64_t>((w + (1 << shift) - 1) >> shift) *
            ((h + (1 << shift) - 1) >> shift)) > kMostBlocks)
        ++shift;
    blocksW = (w + (1 << shift) - 1) >> shift;
    blocksH = (h + (1 << shift) - 1) >> shift;
    std::vector<char> shows(static_cast<size_t>(blocksW) * static_cast<size_t>(blocksH), 0);
    const int side = 1 << shift;
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may exceed w * 4, hence the step through Uint8.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(art.pixels) +
                                                          static_cast<ptrdiff_t>(y) * art.pitch);
        char* blocks =
            shows.data() + static_cast<size_t>(y >> shift) * static_cast<size_t>(blocksW);
        for (int b = 0; b < blocksW; ++b) {
            // The block's pixels of this row taken together: any alpha shows in the top byte.
            Uint32 any = 0;
            for (int x = b * side, end = std::min(w, x + side); x < end; ++x) any |= row[x];
            blocks[b] |= static_cast<char>((any >> 24) != 0);
        }
    }
    const size_t stride = static_cast<size_t>(blocksW) + 1;
    // Row 0 and column 0 stay zero, so a query touching the top or left edge needs no special
    // case.
    sums.assign(stride * (static_cast<size_t>(blocksH) + 1), 0);
    for (int y = 0; y < blocksH; ++y) {
        uint16_t across = 0;
        for (int x = 0; x < blocksW; ++x) {
            across +=
                static_cast<uint16_t>(shows[static_cast<size_t>(y) * static_cast<size_t>(blocksW) +
                                            static_cast<size_t>(x)]);
            sums[(static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(x) + 1] = static_cast<uint16_t>(
                sums[static_cast<size_t>(y) * stride + static_cast<size_t>(x) + 1] + across);
        }
    }
}

bool ArtCoverage::Shows(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, w - 1) >> shift;
    y0 = std::clamp(y0, 0, h - 1) >> shift;
    // One past the last block: with shift 4, columns 20..40 become blocks 1 to 3, the 3 excluded.
    x1 = (std::clamp(x1, 0, w - 1) >> shift) + 1;
    y1 = (std::clamp(y1, 0, h - 1) >> shift) + 1;
    const size_t stride = static_cast<size_t>(blocksW) + 1;
    auto at = [&](int x, int y) {
        return sums[static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
    };
    // The corner above and left was subtracted twice, so it is added back.
    return static_cast<int>(at(x1, y1)) - at(x0, y1) - at(x1, y0) + at(x0, y0) > 0;
}

}  // namespace gv
