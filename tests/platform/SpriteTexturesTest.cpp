// Pictures made from the art grids: a malformed grid still gives a picture, with one warning
// that names the file and the first bad row.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/SpriteTextures.h"
#include "service/Texture.h"

namespace gv {
namespace {

// Each malformed grid must still give a texture, so a bad art file costs one log line and not a
// missing picture. The expected warnings count rows from 1 and take the width from the first row:
// "kyk" makes it 3, so "yk" is reported as row 2 with 2 characters.
TEST(SpriteTextures, MalformedRowsWarnOnceNamingFileAndRow) {
    auto library = std::make_shared<ResourceLibrary>();
    // The palette knows just k and y, which is what makes the Q in the last case an unknown
    // character.
    library->Add("art/palettes/p", Json::parse(R"({"colors": {"k": "#000000", "y": "#ffcc00"}})"), "p.json");
    struct Case {
        const char* pixels;
        const char* warning;  // nullptr: none
    };
    // The second case has two bad rows, one too short and one too long, and expects a warning for
    // the first of them alone.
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
        // A new cache for each case starts without earlier pictures, and the log sink is set up
        // before it so that no warning is missed.
        SpriteTextures sprites(renderer, library.get());
        EXPECT_NE(sprites.Get(name), nullptr) << c.pixels;
        // The second request is there for the count below: asking again for a picture that has
        // already been reported must not add another line.
        sprites.Get(name);
        if (c.warning) {
            EXPECT_EQ(log.Count(c.warning), 1) << c.pixels;
            // The total is checked as well as the text, so a second warning with other words would
            // fail too.
            EXPECT_EQ(log.Lines().size(), 1u) << c.pixels;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.pixels;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// SolidOf gives a record with the colour when all pixels of a picture are the same, whatever its
// size, and null for mixed pictures and unknown names. The colour includes alpha, so a
// half-transparent pane counts as solid too.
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
    // The dot is a transparent pixel, so this picture must not be filled as plain white: the hole
    // would be painted over.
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
    // Multiply scales channel by channel, with 255 standing for one: red is 255 * 128 / 255 = 128,
    // green 128 * 255 / 255 = 128, and alpha is scaled in the same way as the colours.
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
    // The plain art texture is the yardstick below: GetForDraw returning this same pointer means
    // that no copy was used.
    SDL_Texture* art = sprites.Get("card");
    ASSERT_NE(art, nullptr);
    // Asks SDL for the texture's real width, which for a copy must equal the drawn size.
    auto width = [](SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    };
    // The clock is passed in by hand, 16 for each frame, and Sweep marks the end of a frame. Draws
    // made between two sweeps therefore belong to one frame.
    Uint32 now = 0;
    // Ten sizes, 10, 13 and so on up to 37, are each drawn once, so none of them may earn a copy.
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
    // This is the third frame in a row at 40, after the two in the loop above, so the copy is due
    // now.
    EXPECT_EQ(width(sprites.GetForDraw("card", 40, 40, now)), 40) << "steady: drawn from a copy";
    // The first draw at 20 still gets the art; the repeat on the next line, with no sweep between
    // them, is what earns the copy.
    EXPECT_EQ(sprites.GetForDraw("card", 20, 20, now), art);
    EXPECT_EQ(width(sprites.GetForDraw("card", 20, 20, now)), 20) << "twice in one frame";
    EXPECT_EQ(sprites.SizedCount(), 2u);
    // Size 30 is drawn once, and then two sweeps pass: the first ends this frame, the second ends
    // a frame without that size. The run is broken, so the next draw at 30 counts as a new start.
    EXPECT_EQ(sprites.GetForDraw("card", 30, 30, now), art);
    sprites.Sweep(now += 16);
    sprites.Sweep(now += 16);
    EXPECT_EQ(sprites.GetForDraw("card", 30, 30, now), art) << "drawn again after a gap";
    // 300 frames of 16 move the clock on by 4800. Size 40 is drawn in each of them and keeps its
    // copy, while the copy at 20 goes unused and is dropped, which brings the count from 2 to 1.
    for (int frame = 0; frame < 300; ++frame) {
        sprites.GetForDraw("card", 40, 40, now);
        sprites.Sweep(now += 16);
    }
    EXPECT_EQ(sprites.SizedCount(), 1u) << "copies not drawn for seconds are dropped";
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// The art and downloaded pictures are kept in the window surface's channel order; drawn into
// either kind of target, each shows its own colours, its transparent pixels leave the target be
// and a half-transparent one blends.
TEST(SpriteTextures, PicturesKeepTheirColoursInEveryTargetFormat) {
    auto library = std::make_shared<ResourceLibrary>();
    library->Add("art/mix", Json::parse(R"({"palette": {"colors": {"o": "#ff8010", "b": "#2040c0",
        "h": "#ffffff80"}}, "pixels": ["ob.h"]})"), "mix.json");
    auto picture = std::make_shared<Texture>();
    picture->width = 4;
    picture->height = 1;
    // These are the same four pixels as the "ob.h" row: orange, blue, fully transparent and
    // half-transparent white. One set of expectations can then serve both the art and the
    // download.
    picture->rgba = {0xff, 0x80, 0x10, 0xff, 0x20, 0x40, 0xc0, 0xff, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0x80};
    TextureStore store;
    // Add returns the name under which the picture is later asked for, so a download goes through
    // the same Get as the art once the store has been set.
    const std::string downloaded = store.Add(picture);
    // The first format carries no alpha and the second does, and they may order their channels
    // differently. A red and blue mix-up would show at pixel 0, where red is 0xff and blue 0x10.
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32}) {
        for (const std::string& name : {std::string("mix"), downloaded}) {
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, format);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
            ASSERT_NE(renderer, nullptr);
            {
                // The inner block ends the cache while the renderer is still there, since SDL
                // textures belong to the renderer that made them.
                SpriteTextures sprites(renderer, library.get());
                sprites.SetRuntimePictures(&store);
                // An opaque black ground gives the last two pixels known results: the transparent
                // one must stay at 0, and the half white one becomes 255 * 128 / 255 = 128, or
                // 0x80.
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                SDL_Texture* texture = sprites.Get(name);
                ASSERT_NE(texture, nullptr) << name;
                // Null rectangles stretch the picture over the whole target. Both are 4 by 1, so
                // each picture pixel lands on one target pixel.
                SDL_RenderCopy(renderer, texture, nullptr, nullptr);
                // SDL may hold drawing commands back, so they are flushed here before the
                // surface's pixels are read.
                SDL_RenderPresent(renderer);
            }
            auto at = [&](int x) {
                SDL_Color c{};
                // Indexing by x alone is enough because the target has a single row and both
                // formats use 32 bits a pixel.
                Uint32 pixel = static_cast<Uint32*>(target->pixels)[x];
                SDL_GetRGB(pixel, target->format, &c.r, &c.g, &c.b);
                return c;
            };
            const std::string what = name + " in " + SDL_GetPixelFormatName(format);
            EXPECT_EQ(at(0).r, 0xff) << what;
            EXPECT_EQ(at(0).g, 0x80) << what;
            EXPECT_EQ(at(0).b, 0x10) << what;
            EXPECT_EQ(at(1).r, 0x20) << what;
            EXPECT_EQ(at(1).b, 0xc0) << what;
            EXPECT_EQ(at(2).r + at(2).g + at(2).b, 0) << what << ": transparent";
            EXPECT_NEAR(at(3).g, 0x80, 2) << what << ": half white over black";
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(target);
        }
    }
}

}  // namespace
}  // namespace gv
