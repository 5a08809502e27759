// Fitting a text to its box: it runs onto more lines at its word gaps, and is set smaller only
// when the lines still do not fit, never below the floor and never breaking a word.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/TextCache.h"

namespace gv {
namespace {

struct FitCase {
    const char* what;
    const char* text;
    int size, minSize, boxW, boxH;
    bool wrap;
    int lines;         // expected line count
    bool shrinks;      // set below size
    bool fits;         // the block lies inside the box
};

TEST(TextFit, WrapsAtWordGapsThenShrinksDownToTheFloor) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        TextCache texts(renderer);
        if (!texts.Ready()) GTEST_SKIP() << "no font installed";
        const FitCase cases[] = {
            {"fits as it is", "UP", 30, 22, 200, 60, true, 1, false, true},
            {"wraps where there is height", "Each blow sets the foe burning", 24, 22, 200, 120, true, 3,
             false, true},
            {"a one-line box shrinks instead", "BLACKSMITH", 40, 22, 176, 56, false, 1, true, true},
            {"a word wider than the box only shrinks", "1000000000", 40, 22, 160, 200, true, 1, true, true},
            {"the floor holds even when nothing fits", "BLACKSMITH", 40, 22, 60, 20, false, 1, true, false},
            {"its own line breaks are kept", "Stage clear\n12 turns", 30, 22, 400, 200, true, 2, false, true},
            {"a text authored below the floor keeps its size", "x3", 16, 16, 200, 40, true, 1, false, true},
        };
        for (const FitCase& c : cases) {
            TextCache::Fitted fit = texts.Fit(c.text, c.size, c.minSize, c.boxW, c.boxH, 0, c.wrap);
            int lines = 1;
            for (char ch : fit.lines) lines += ch == '\n';
            EXPECT_EQ(lines, c.lines) << c.what << ": " << fit.lines;
            EXPECT_EQ(fit.size < c.size, c.shrinks) << c.what << ": set at " << fit.size;
            EXPECT_GE(fit.size, c.minSize) << c.what;
            EXPECT_EQ(fit.w <= c.boxW && fit.h <= c.boxH, c.fits)
                << c.what << ": " << fit.w << " x " << fit.h << " in " << c.boxW << " x " << c.boxH;
            // What is drawn is what was measured.
            int w = 0, h = 0;
            ASSERT_NE(texts.Get(fit.lines, fit.size, {255, 255, 255, 255}, 0, w, h), nullptr) << c.what;
            EXPECT_LE(w, fit.w) << c.what;
            EXPECT_LE(h, fit.h) << c.what;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Widths are measured once a size and kept: a box that moves (a card dealt) fits the text again
// from them, and must come out as a cache that measures everything afresh.
TEST(TextFit, AFitFromKeptWidthsIsTheFitMeasuredAfresh) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        TextCache moving(renderer);
        if (!moving.Ready()) GTEST_SKIP() << "no font installed";
        const char* text = "Each blow sets the foe burning for three turns";
        for (int boxW = 420; boxW >= 120; boxW -= 20) {
            for (int outline : {0, 2}) {
                TextCache fresh(renderer);
                TextCache::Fitted a = moving.Fit(text, 36, 12, boxW, 160, outline, true);
                TextCache::Fitted b = fresh.Fit(text, 36, 12, boxW, 160, outline, true);
                EXPECT_EQ(a.lines, b.lines) << boxW;
                EXPECT_EQ(a.size, b.size) << boxW;
                EXPECT_EQ(a.w, b.w) << boxW;
                EXPECT_EQ(a.h, b.h) << boxW;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace gv
