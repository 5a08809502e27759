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

TEST(SpriteTextures, PicturesOfOneColourAreKnownSoTheyCanBeFilled) {
    auto library = std::make_shared<ResourceLibrary>();
    auto add = [&](const char* name, const char* pixels) {
        library->Add(std::string("art/") + name,
                     Json::parse(std::string(R"({"palette": {"colors": {"w": "#ffffff", "r": "#ff000080"}}, "pixels": )") +
                                 pixels + "}"),
                     std::string(name) + ".json");
    };
    add("dot", R"(["w"])");
    add("pane", R"(["rr", "rr"])");
    add("two", R"(["wr"])");
    add("holed", R"(["w."])");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    SpriteTextures sprites(renderer, library.get());
    ASSERT_NE(sprites.SolidOf("dot"), nullptr);
    EXPECT_EQ(sprites.SolidOf("dot")->color.r, 255);
    ASSERT_NE(sprites.SolidOf("pane"), nullptr);
    EXPECT_EQ(sprites.SolidOf("pane")->color.a, 0x80) << "its alpha kept";
    EXPECT_EQ(sprites.SolidOf("two"), nullptr);
    EXPECT_EQ(sprites.SolidOf("holed"), nullptr) << "a transparent pixel is a second colour";
    EXPECT_EQ(sprites.SolidOf("nothing"), nullptr);
    SDL_Color half = SpriteTextures::Multiply({255, 128, 0, 255}, {128, 255, 255, 128});
    EXPECT_EQ(half.r, 128);
    EXPECT_EQ(half.g, 128);
    EXPECT_EQ(half.a, 128);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// A copy at the drawn size is made for a size drawn on three frames running (or twice in a
// frame), never for each size a scale animation passes through.
TEST(SpriteTextures, CopiesAtTheDrawnSizeOnlyForSteadySizes) {
    auto library = std::make_shared<ResourceLibrary>();
    library->Add("art/card", Json::parse(R"({"palette": {"colors": {"w": "#ffffff", "k": "#000000"}},
                                            "pixels": ["wk", "kw"]})"),
                 "card.json");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    SpriteTextures sprites(renderer, library.get());
    SDL_Texture* art = sprites.Get("card");
    ASSERT_NE(art, nullptr);
    auto width = [](SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    };
    Uint32 now = 0;
    for (int size = 10; size < 40; size += 3) {  // growing: a new size every frame
        EXPECT_EQ(sprites.GetForDraw("card", size, size, now), art) << size;
        sprites.Sweep(now += 16);
    }
    EXPECT_EQ(sprites.SizedCount(), 0u);
    for (int frame = 0; frame < 2; ++frame) {  // easing out: the same size on a frame or two
        EXPECT_EQ(sprites.GetForDraw("card", 40, 40, now), art)
            << "frame " << frame << " at its size";
        sprites.Sweep(now += 16);
    }
    EXPECT_EQ(width(sprites.GetForDraw("card", 40, 40, now)), 40) << "steady: drawn from a copy";
    EXPECT_EQ(sprites.GetForDraw("card", 20, 20, now), art);
    EXPECT_EQ(width(sprites.GetForDraw("card", 20, 20, now)), 20) << "twice in one frame";
    EXPECT_EQ(sprites.SizedCount(), 2u);
    EXPECT_EQ(sprites.GetForDraw("card", 30, 30, now), art);
    sprites.Sweep(now += 16);
    sprites.Sweep(now += 16);
    EXPECT_EQ(sprites.GetForDraw("card", 30, 30, now), art) << "drawn again after a gap";
    for (int frame = 0; frame < 300; ++frame) {
        sprites.GetForDraw("card", 40, 40, now);
        sprites.Sweep(now += 16);
    }
    EXPECT_EQ(sprites.SizedCount(), 1u) << "copies not drawn for seconds are dropped";
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace gv
