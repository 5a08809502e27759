// Drawing again only the tiles whose drawings changed must leave every frame as drawing it whole
// does. A see-through art leaves out the tiles where all it samples is transparent: a tile it
// does reach by a single pixel, however the art is scaled and placed, must still count as
// damaged when the drawing changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/sdl/ArtCoverage.h"
#include "platform/sdl/PaintList.h"
#include "platform/sdl/SoftwareBlend.h"

namespace gv {
namespace {

constexpr int kW = 300, kH = 220;

Uint32& Pixel(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x];
}

// A w x h art, wholly transparent but for a few pixels (of any alpha but 0) scattered at random.
SDL_Surface* Sparse(int w, int h, int shown, unsigned seed) {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_memset(art->pixels, 0, static_cast<size_t>(art->pitch) * static_cast<size_t>(h));
    std::mt19937 random(seed);
    for (int i = 0; i < shown; ++i)
        Pixel(*art, static_cast<int>(random() % static_cast<unsigned>(w)),
              static_cast<int>(random() % static_cast<unsigned>(h))) =
            (1 + random() % 255) << 24 | (random() & 0xFFFFFF);
    return art;
}

TEST(ArtCoverage, ShowsWhereAndOnlyNearWhereTheArtIsNotTransparent) {
    // Small arts are told apart pixel by pixel; a large one by blocks, never missing a pixel.
    for (const SDL_Point size : {SDL_Point{37, 23}, SDL_Point{720, 1280}}) {
        SDL_Surface* art = Sparse(size.x, size.y, 12, 7);
        ArtCoverage coverage(*art);
        std::mt19937 random(3);
        for (int i = 0; i < 4000; ++i) {
            int x0 = static_cast<int>(random() % static_cast<unsigned>(size.x)),
                y0 = static_cast<int>(random() % static_cast<unsigned>(size.y));
            int x1 = std::min(size.x - 1, x0 + static_cast<int>(random() % 40)),
                y1 = std::min(size.y - 1, y0 + static_cast<int>(random() % 40));
            bool any = false;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) any = any || (Pixel(*art, x, y) >> 24) != 0;
            if (any) {
                ASSERT_TRUE(coverage.Shows(x0, y0, x1, y1))
                    << x0 << ", " << y0 << " to " << x1 << ", " << y1;
            } else if (size.x < 100) {
                ASSERT_FALSE(coverage.Shows(x0, y0, x1, y1))
                    << x0 << ", " << y0 << " to " << x1 << ", " << y1;
            }
        }
        SDL_FreeSurface(art);
    }
}

struct Target {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SoftwareBlend blend;
    PaintList paints;
    Target(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          blend(renderer, surface),
          paints(renderer, blend) {
        SDL_RenderSetLogicalSize(renderer, kW, kH);
    }
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST(PaintList, ASeeThroughArtChangingDamagesEveryTileItShowsIn) {
    // Scaled up and down by uneven factors, reaching off the target, so a pixel's samples fall on
    // either side of tile edges; drawn 1:1 and letterboxed into a larger surface.
    struct Case {
        SDL_Point art;
        SDL_FRect rect;
    };
    const Case cases[] = {
        {{29, 17}, {-13.4f, 7.6f, 311.3f, 197.7f}},
        {{640, 480}, {5, -20, 283, 251}},
        {{300, 220}, {0, 0, 300, 220}},
    };
    for (const SDL_Point out : {SDL_Point{kW, kH}, SDL_Point{517, 331}}) {
        for (const Case& c : cases) {
            SDL_Surface* art = Sparse(c.art.x, c.art.y, 9, static_cast<unsigned>(c.art.x));
            Target tracked(out.x, out.y), whole(out.x, out.y);
            int64_t drawn = 0;
            for (int frame = 0; frame < 6; ++frame) {
                for (Target* t : {&tracked, &whole}) {
                    t->blend.BeginFrame(kW, kH);
                    ASSERT_TRUE(t->blend.Active());
                    t->paints.Begin(t == &tracked);
                    t->paints.Clear({0, 0, 0, 255});
                    t->paints.Fill({0, 0, kW, kH}, {40, 90, 140, 255});
                    // The art pulses; a fill it does not reach stays, another moves a little.
                    const Uint8 alpha = static_cast<Uint8>(frame % 2 ? 90 : 230);
                    t->paints.Copy(*art, c.rect, {255, 200, 120, alpha}, 77);
                    t->paints.Fill({10.0f + static_cast<float>(frame / 3), 150, 30, 20},
                                   {250, 250, 0, 160});
                    t->paints.Finish();
                    SDL_RenderFlush(t->renderer);
                }
                if (frame > 0) drawn += tracked.paints.PixelsDrawn();
                int wrong = 0;
                for (int y = 0; y < out.y; ++y)
                    for (int x = 0; x < out.x; ++x)
                        if ((Pixel(*tracked.surface, x, y) & 0xFFFFFF) !=
                            (Pixel(*whole.surface, x, y) & 0xFFFFFF))
                            ++wrong;
                EXPECT_EQ(wrong, 0) << c.art.x << "x" << c.art.y << " art in " << out.x << "x"
                                    << out.y << ", frame " << frame;
            }
            // Nine pixels of art and a small fill change: far less than the target is drawn again.
            EXPECT_LT(drawn * 2, 5LL * out.x * out.y)
                << c.art.x << "x" << c.art.y << " art in " << out.x << "x" << out.y;
            SDL_FreeSurface(art);
        }
    }
}

}  // namespace
}  // namespace gv
