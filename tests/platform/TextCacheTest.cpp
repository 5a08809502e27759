// What the text cache keeps: a text drawn every frame is set into pixels once, and texts no
// longer drawn (a label stepping through sizes as it scales) are let go past a budget, longest
// unused first, long before their second and a half is up.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/TextCache.h"

namespace gv {
namespace {

TEST(TextCache, KeepsWhatIsDrawnAndLetsGoOfStepsPastTheIdleBudget) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        TextCache texts(renderer);
        if (texts.Ready()) {
            const SDL_Color white{255, 255, 255, 255};
            const std::string steady = "Crypt Gate 1/3";
            const std::string scaling = "Your blows set the foe alight: the number counts";
            const int largest = 36, smallest = 20;
            int w = 0, h = 0;
            Uint32 now = 0;
            // One frame: the steady title and the scaling label at its first size.
            texts.Get(steady, 30, white, 0, w, h, 2);
            ASSERT_NE(texts.Get(scaling, largest, white, 0, w, h), nullptr);
            const size_t firstStep = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
            texts.Sweep(now += 16);
            // The label shrinks a size a frame (a step bigger than the budget would be let go at
            // once, so the steps stay under it).
            ASSERT_LT(firstStep, TextCache::kIdleBytes);
            size_t lastStep = 0;
            for (int size = largest - 1; size >= smallest; --size) {
                ASSERT_NE(texts.Get(steady, 30, white, 0, w, h, 2), nullptr);
                ASSERT_NE(texts.Get(scaling, size, white, 0, w, h), nullptr);
                lastStep = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
                texts.Sweep(now += 16);
                size_t titleBytes = 0;
                int tw = 0, th = 0;
                texts.Get(steady, 30, white, 0, tw, th, 2);
                titleBytes = static_cast<size_t>(tw) * static_cast<size_t>(th) * 4;
                EXPECT_LE(texts.KeptBytes(), titleBytes + lastStep + TextCache::kIdleBytes)
                    << "at size " << size
                    << ": what was not drawn this frame stays under the budget";
            }
            const size_t steps = static_cast<size_t>(largest - smallest + 1);
            EXPECT_EQ(texts.Rasterised(), 1 + steps)
                << "the title, drawn every frame, was set once";
            // The size drawn last is still kept: asking for it again sets nothing.
            texts.Get(scaling, smallest, white, 0, w, h);
            EXPECT_EQ(texts.Rasterised(), 1 + steps);
            // Past a second and a half unused, everything else goes too.
            for (int frame = 0; frame < 200; ++frame) texts.Sweep(now += 16);
            EXPECT_EQ(texts.KeptBytes(), 0u);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace gv
