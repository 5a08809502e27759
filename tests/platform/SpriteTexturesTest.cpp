// Pictures made from the art grids: a malformed grid still gives a picture, with one warning
// that names the file and the first bad row.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/SpriteTextures.h"

namespace gv {
namespace {

TEST(SpriteTextures, MalformedRowsWarnOnceNamingFileAndRow) {
    auto library = std::make_shared<ResourceLibrary>();
    library->Add("art/palettes/p", Json::parse(R"({"colors": {"k": "#000000", "y": "#ffcc00"}})"), "p.json");
    struct Case {
        const char* pixels;
        const char* warning;  // nullptr: none
    };
    const Case cases[] = {
        {R"(["kyk", "yky"])", nullptr},
        {R"(["kyk", "yk", "kykk"])", "bad.json: key \"pixels\": row 2 has 2 characters, expected 3"},
        {R"(["kyk", 7])", "bad.json: key \"pixels\": row 2 is not a string"},
        {R"(["kQk", "yky"])", "bad.json: key \"pixels\": row 1 uses 'Q'"},
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "t" + std::to_string(n++);
        library->Add("art/" + name,
                     Json::parse(std::string(R"({"palette": "art/palettes/p", "pixels": )") + c.pixels + "}"),
                     "bad.json");
        TestLogSink log;
        SpriteTextures sprites(renderer, library.get());
        EXPECT_NE(sprites.Get(name), nullptr) << c.pixels;
        sprites.Get(name);
        if (c.warning) {
            EXPECT_EQ(log.Count(c.warning), 1) << c.pixels;
            EXPECT_EQ(log.Lines().size(), 1u) << c.pixels;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.pixels;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(SpriteTextures, TintedCopiesCarryTheirColourAndAlphaAndAreKeptPerTint) {
    auto library = std::make_shared<ResourceLibrary>();
    library->Add("art/dot", Json::parse(R"({"palette": {"colors": {"w": "#ffffff"}}, "pixels": ["w"]})"),
                 "dot.json");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    SpriteTextures sprites(renderer, library.get());
    SDL_Texture* red = sprites.GetTinted("dot", 4, 4, {255, 0, 0, 255}, 0);
    EXPECT_EQ(sprites.GetTinted("dot", 4, 4, {255, 0, 0, 255}, 0), red) << "made once";
    SDL_Texture* faint = sprites.GetTinted("dot", 4, 4, {0, 0, 255, 128}, 0);
    EXPECT_NE(faint, red);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, red, nullptr, nullptr);
    SDL_RenderCopy(renderer, faint, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<Uint32*>(target->pixels)[5], target->format, &r, &g, &b);
    // Half-transparent blue over opaque red: both about half.
    EXPECT_NEAR(r, 127, 3);
    EXPECT_EQ(g, 0);
    EXPECT_NEAR(b, 128, 3);
    EXPECT_EQ(sprites.GetTinted("nothing", 4, 4, {255, 255, 255, 255}, 0), nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace gv
