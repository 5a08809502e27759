// Drawing again only what changed must leave every frame exactly as drawing it whole does. The
// game is played as a new player meets it, started as the binary starts it, in the real window
// loop (dummy video driver): the privacy notice, the menu, the guided stage with its popups and
// fights, the spell choice, the staff's popup, and wandering the board until the stage is lost.
// Every frame the window's own renderer (tracking damage) and further renderers over the same
// World draw into surfaces of their own, one pair in a letterboxed size, and their pixels are
// compared with those of a renderer drawing every frame whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "app/FirstScene.h"
#include "engine/Camera.h"
#include "engine/Ports.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/desktop/ServicePorts.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/GameSettings.h"
#include "support/FirstStageScript.h"
#include "support/WindowWorld.h"

namespace gv {
namespace {

const char* kStage = test::kFirstStageScript;

// An off-screen software target of a window's size, the picture letterboxed into it as in a window.
struct Surface {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* soft = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    Surface(World& world, int w, int h, bool tracking) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        soft = SDL_CreateSoftwareRenderer(surface);
        SDL_RenderSetLogicalSize(soft, SdlRenderer::kLogicalWidth, SdlRenderer::kLogicalHeight);
        drawer = std::make_unique<SdlRenderer>(soft, world.GetResources().Library(), surface);
        drawer->SetDamageTracking(tracking);
    }
    ~Surface() {
        drawer.reset();
        SDL_DestroyRenderer(soft);
        SDL_FreeSurface(surface);
    }
};

// The pixels of a frame that differ between two surfaces of one size (the spare byte is no colour),
// and the rectangle they lie in.
int64_t Differing(const SDL_Surface& a, const SDL_Surface& b, SDL_Rect& where) {
    int64_t differ = 0;
    int x0 = a.w, y0 = a.h, x1 = -1, y1 = -1;
    for (int y = 0; y < a.h; ++y) {
        const Uint32* pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const Uint32* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        if (std::memcmp(pa, pb, static_cast<size_t>(a.w) * 4) == 0) continue;
        for (int x = 0; x < a.w; ++x)
            if ((pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF)) {
                ++differ;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    }
    where = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return differ;
}

// Draws each frame with the window's renderer and the others, and compares.
class Comparing : public IRenderer {
public:
    Comparing(World& world, SdlRenderer& window, SDL_Renderer* windowRenderer, SDL_Surface* windowSurface)
        : window(window), windowRenderer(windowRenderer), windowSurface(windowSurface),
          wholeAtWindow(world, windowSurface->w, windowSurface->h, false),
          tracked(world, 900, 500, true), whole(world, 900, 500, false) {}

    void Render(World& world) override {
        window.Render(world);
        SDL_RenderFlush(windowRenderer);
        for (Surface* s : {&wholeAtWindow, &tracked, &whole}) {
            s->drawer->SetTextScale(window.TextScale());
            s->drawer->SetFocus(window.Focus());
            s->drawer->Render(world);
            SDL_RenderFlush(s->soft);
        }
        ++frames;
        SDL_Rect a{}, b{};
        const int64_t atWindow = Differing(*windowSurface, *wholeAtWindow.surface, a);
        const int64_t letterboxed = Differing(*tracked.surface, *whole.surface, b);
        if ((atWindow || letterboxed) && failures++ < 5)
            ADD_FAILURE() << "frame " << frames << ": " << atWindow << " pixels differ in the window (within " << a.x
                          << ", " << a.y << ", " << a.w << " x " << a.h << "), " << letterboxed
                          << " letterboxed (within " << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
        drawnTracked += window.PixelsDrawn() + tracked.drawer->PixelsDrawn();
        drawnWhole += wholeAtWindow.drawer->PixelsDrawn() + whole.drawer->PixelsDrawn();
    }

    SdlRenderer& window;
    SDL_Renderer* windowRenderer;
    SDL_Surface* windowSurface;
    Surface wholeAtWindow, tracked, whole;
    int frames = 0, failures = 0;
    int64_t drawnTracked = 0, drawnWhole = 0;
};

TEST(DamageTracking, EveryFrameOfTheFirstStageIsAsDrawnWhole) {
    test::WindowWorld game(5);
    ASSERT_TRUE(game.ready);
    World& world = game.world;
    std::ofstream(game.data.File("settings.json")) << "{\"animationSpeed\": 3}\n";
    InstallServicePorts(world);
    GameSettings::Read(world.Files()).Apply(world);
    world.LoadSceneNow(FirstScene());

    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.fixedStep = true;
    options.unpaced = true;
    options.scriptPath = game.data.File("script.txt");
    std::ofstream(options.scriptPath) << kStage;
    std::unique_ptr<SdlWindow> sdl = SdlWindow::Open(options);
    ASSERT_NE(sdl, nullptr);
    {
        WindowLoop loop(world, options, *sdl);
        ASSERT_TRUE(loop.Start());
        auto* drawer = dynamic_cast<SdlRenderer*>(world.Renderer());
        SDL_Surface* surface = SDL_GetWindowSurface(sdl->window);
        ASSERT_NE(drawer, nullptr);
        ASSERT_NE(surface, nullptr);
        Comparing comparing(world, *drawer, sdl->renderer, surface);
        world.SetRenderer(&comparing);
        while (loop.Frame()) {
        }
        EXPECT_EQ(loop.Finish(), 0) << "the script played to its end";
        EXPECT_GT(comparing.frames, 2000);
        EXPECT_EQ(comparing.failures, 0);
        // Most frames change little: tracking damage must have drawn far less than drawing whole.
        EXPECT_LT(comparing.drawnTracked * 2, comparing.drawnWhole);
    }
    GameSettings::Current() = {};
}

// The text cache keeps a text either as pixels (drawn straight) or as a texture (drawn turned):
// the same text drawn both ways in one frame must not leave a kept drawing reading what the
// cache let go, and the frames must still come out as drawn whole.
TEST(DamageTracking, TheSameTextUprightAndTurnedInOneFrame) {
    World world(1);
    world.SetResourceLibrary(test::GameLibrary());
    world.CreateObject("Main Camera").AddComponent<Camera>();
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto label = [&](const char* name, Vector3 at, float turn) -> GameObject& {
        GameObject& o = world.CreateObject(name, &canvas);
        o.AddComponent<RectTransform>().sizeDelta = {200, 80};
        o.GetTransform().localPosition = at;
        o.GetTransform().localEulerAngles = {0, 0, turn};
        Text& text = o.AddComponent<Text>();
        text.text = "12/30";
        text.fontSize = 40;
        return o;
    };
    label("Upright", {-150, 200, 0}, 0);
    GameObject& turned = label("Turned", {150, -200, 0}, 30);
    label("UprightAgain", {0, 0, 0}, 0);
    Surface tracked(world, 720, 1280, true), whole(world, 720, 1280, false);
    for (int frame = 0; frame < 8; ++frame) {
        // Turning now and then: the text goes back and forth between pixels and texture.
        turned.GetTransform().localEulerAngles = {0, 0, frame % 3 == 2 ? 0.0f : 30.0f + static_cast<float>(frame)};
        world.Step(1.0f / 60);
        for (Surface* s : {&tracked, &whole}) {
            s->drawer->Render(world);
            SDL_RenderFlush(s->soft);
        }
        SDL_Rect where{};
        EXPECT_EQ(Differing(*tracked.surface, *whole.surface, where), 0) << "frame " << frame;
    }
}

// A window resized between frames gets a new surface: the frame after is drawn whole into it,
// and the frames after that again only where they change, each as drawn whole.
TEST(DamageTracking, AResizedWindowIsDrawnAnew) {
    test::WindowWorld game(5);
    ASSERT_TRUE(game.ready);
    World& world = game.world;
    InstallServicePorts(world);
    world.LoadSceneNow(FirstScene());
    WindowOptions options;
    options.width = 540;
    options.height = 960;
    std::unique_ptr<SdlWindow> sdl = SdlWindow::Open(options);
    ASSERT_NE(sdl, nullptr);
    {
        SdlRenderer drawer(sdl->renderer, world.GetResources().Library());
        world.SetRenderer(&drawer);
        int frame = 0;
        for (const SDL_Point size : {SDL_Point{540, 960}, SDL_Point{900, 500}, SDL_Point{360, 640}, SDL_Point{540, 960}}) {
            SDL_SetWindowSize(sdl->window, size.x, size.y);
            SDL_PumpEvents();
            for (int i = 0; i < 40; ++i, ++frame) {
                world.Step(1.0f / 60);
                SDL_RenderFlush(sdl->renderer);
                SDL_Surface* surface = SDL_GetWindowSurface(sdl->window);
                ASSERT_NE(surface, nullptr);
                ASSERT_EQ(surface->w, size.x);
                Surface whole(world, size.x, size.y, false);
                whole.drawer->Render(world);
                SDL_RenderFlush(whole.soft);
                SDL_Rect where{};
                ASSERT_EQ(Differing(*surface, *whole.surface, where), 0)
                    << "frame " << frame << " in " << size.x << "x" << size.y << " (within " << where.x << ", "
                    << where.y << ", " << where.w << " x " << where.h << ")";
                if (i == 0) {
                    EXPECT_EQ(drawer.PixelsDrawn(), int64_t{size.x} * size.y) << "the frame after a resize";
                }
            }
        }
        world.SetRenderer(nullptr);
    }
}

}  // namespace
}  // namespace gv
