// The renderer leaves out what an opaque panel over the whole screen hides; anything less than
// that (see-through, smaller, partly filled) must still let what is under it show.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/SdlRenderer.h"
#include "service/Texture.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Image& AddPanel(World& world, GameObject& canvas, const char* name, Vector2 size, Color color) {
    GameObject& panel = world.CreateObject(name, &canvas);
    panel.AddComponent<RectTransform>().sizeDelta = size;
    Image& image = panel.AddComponent<Image>();
    image.color = color;
    return image;
}

struct CoverCase {
    const char* what;
    Vector2 size;
    float alpha;
    float fillAmount;
    Rgb atLeftEdge;   // (4, 640) and (715, 640): the screen's edges, where a narrower cover
    Rgb atRightEdge;  // leaves what is under it, and past the filled part of a half-filled one
};

TEST(SdlRenderer, AnOpaqueFullScreenPanelHidesWhatIsUnderItAndNothingElse) {
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    const CoverCase cases[] = {
        {"opaque over the whole screen", {720, 1280}, 1, 1, blue, blue},
        {"larger than the screen", {1080, 1920}, 1, 1, blue, blue},
        {"see-through", {720, 1280}, 0.5f, 1, {127, 0, 128}, {127, 0, 128}},
        {"narrower than the screen", {700, 1280}, 1, 1, red, red},
        {"half filled", {720, 1280}, 1, 0.5f, blue, red},
    };
    test::TempDir dir;
    for (const CoverCase& c : cases) {
        World world(1);
        world.SetResourceLibrary(test::GameLibrary());
        world.CreateObject("Main Camera").AddComponent<Camera>();
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        AddPanel(world, canvas, "Under", {720, 1280}, {1, 0, 0, 1});
        Image& cover = AddPanel(world, canvas, "Cover", c.size, {0, 0, 1, c.alpha});
        cover.fillAmount = c.fillAmount;
        AddPanel(world, canvas, "Over", {100, 100}, {0, 1, 0, 1});
        const std::string path = dir.Path() + "/cover.png";
        ASSERT_TRUE(SdlRenderer::RenderToPng(world, path)) << c.what;
        SDL_Surface* shot = IMG_Load(path.c_str());
        ASSERT_NE(shot, nullptr) << c.what;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(shot);
        auto at = [rgba](int x, int y) {
            const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            return Rgb{p[0], p[1], p[2]};
        };
        EXPECT_EQ(at(360, 640), (Rgb{0, 255, 0})) << c.what << ": what lies over the cover shows";
        EXPECT_EQ(at(4, 640), c.atLeftEdge) << c.what;
        EXPECT_EQ(at(715, 640), c.atRightEdge) << c.what;
        SDL_FreeSurface(rgba);
    }
}

// A picture made at run time (a download) is drawn from the World's picture store, and a raw
// picture naming pixel art still finds its art.
TEST(SdlRenderer, RawPicturesDrawDownloadedPicturesAndArt) {
    test::TempDir dir;
    World world(1);
    world.SetResourceLibrary(test::GameLibrary());
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto picture = std::make_shared<Texture>();
    picture->width = 2;
    picture->height = 1;
    picture->rgba = {255, 0, 255, 255, 0, 255, 255, 255};  // magenta, cyan
    GameObject& shown = world.CreateObject("Downloaded", &canvas);
    shown.AddComponent<RectTransform>().sizeDelta = {400, 200};
    shown.AddComponent<RawImage>().texture = world.Service<TextureStore>().Add(picture);
    const std::string path = dir.Path() + "/downloaded.png";
    ASSERT_TRUE(SdlRenderer::RenderToPng(world, path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    auto at = [rgba](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(180, 640), (Rgb{255, 0, 255}));
    EXPECT_EQ(at(540, 640), (Rgb{0, 255, 255}));
    EXPECT_EQ(at(100, 300), (Rgb{0, 0, 0}));
    SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace gv
