// Labels drawn straight into the software renderer's surface come out as SDL draws them, and a
// label zooming is set once and drawn scaled, ending on exactly the pixels it keeps standing still.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

const char* kLines = "Your blows freeze the foe and take the number off its next strike.";

// A 720 x 1280 software target and a renderer drawing the World into it, straight where it can
// (straight) or all through SDL.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* soft = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    Target(World& world, bool straight) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, SdlRenderer::kLogicalWidth, SdlRenderer::kLogicalHeight, 32,
                                                 SDL_PIXELFORMAT_RGB888);
        soft = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<SdlRenderer>(soft, world.GetResources().Library(), straight ? surface : nullptr);
    }
    ~Target() {
        drawer.reset();
        SDL_DestroyRenderer(soft);
        SDL_FreeSurface(surface);
    }
    void Draw(World& world) {
        drawer->Render(world);
        SDL_RenderPresent(soft);
    }
};

// The largest difference of any colour channel between two targets' pictures (the spare byte
// of a pixel is not a colour).
int Difference(const SDL_Surface& a, const SDL_Surface& b) {
    int most = 0;
    for (int y = 0; y < a.h; ++y) {
        const Uint8* pa = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const Uint8* pb = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w * 4; ++x)
            if (x % 4 != 3) most = std::max(most, std::abs(pa[x] - pb[x]));
    }
    return most;
}

struct Scene {
    World world{1};
    GameObject* panel = nullptr;
    Text* text = nullptr;
    Scene() {
        world.SetResourceLibrary(test::GameLibrary());
        world.CreateObject("Main Camera").AddComponent<Camera>();
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        panel = &world.CreateObject("Panel", &canvas);
        panel->AddComponent<RectTransform>().sizeDelta = {300, 200};
        GameObject& label = world.CreateObject("Label", panel);
        label.AddComponent<RectTransform>().sizeDelta = {300, 200};
        text = &label.AddComponent<Text>();
        text->text = kLines;
        text->fontSize = 30;
        text->color = {1, 0.9f, 0.6f, 1};
    }
};

struct LookCase {
    const char* what;
    float alpha;
    float scale;
    int most;  // the largest difference allowed
};

TEST(LabelDraw, DrawnStraightAsSdlDrawsIt) {
    // SDL's scaling blitter rounds a half-covered pixel by a level differently.
    const LookCase cases[] = {
        {"still", 1, 1, 0},
        {"faded", 0.5f, 1, 0},
        {"scaled and faded", 0.7f, 0.6f, 1},
    };
    for (const LookCase& c : cases) {
        Scene scene;
        scene.text->color.a = c.alpha;
        scene.panel->GetTransform().localScale = {c.scale, c.scale, 1};
        Target straight(scene.world, true), sdl(scene.world, false);
        straight.Draw(scene.world);
        sdl.Draw(scene.world);
        EXPECT_LE(Difference(*straight.surface, *sdl.surface), c.most) << c.what;
    }
}

struct ZoomCase {
    const char* what;
    Vector3 from;  // the panel's scale as the zoom starts; it ends at 1
};

TEST(LabelDraw, AZoomSetsItsTextOnceAndEndsAsTheStillLabelLooks) {
    const ZoomCase cases[] = {
        {"zooming in whole", {0.2f, 0.2f, 1}},
        {"opening in height", {1, 0.1f, 1}},
    };
    for (const ZoomCase& c : cases) {
        Scene zooming;
        Target target(zooming.world, true);
        const int steps = 12;
        for (int i = 0; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            zooming.panel->GetTransform().localScale = {c.from.x + (1 - c.from.x) * t, c.from.y + (1 - c.from.y) * t, 1};
            target.Draw(zooming.world);
        }
        // First seen at under half its size, it is taken as zooming from its first frame.
        EXPECT_EQ(target.drawer->TextsSet(), 1u) << c.what;
        Scene still;
        Target reference(still.world, true);
        reference.Draw(still.world);
        EXPECT_EQ(Difference(*target.surface, *reference.surface), 0) << c.what;
    }
}

// A scene opening from black: the frames under the cover set the texts beneath it, and the first
// frame it lifts draws them unset again and as a renderer that never saw the cover draws them.
TEST(LabelDraw, TextsUnderACoverAreSetBeforeItLifts) {
    Scene covered;
    covered.world.Find("Label")->AddComponent<Outline>().effectDistance = 2;
    GameObject& cover = covered.world.CreateObject("Cover", covered.world.Find("Canvas"));
    cover.AddComponent<RectTransform>().sizeDelta = {2000, 2000};
    cover.AddComponent<Image>().color = Color::Black();
    Target target(covered.world, true);
    // The frame's own share of time is the game's; here it must not hang on the machine's load.
    target.drawer->SetPresetBudget(60'000);
    target.drawer->SetFrameStart(SDL_GetPerformanceCounter());
    target.Draw(covered.world);
    const size_t setUnder = target.drawer->TextsSet();
    EXPECT_GE(setUnder, 1u);
    cover.SetActive(false);
    target.drawer->SetFrameStart(SDL_GetPerformanceCounter());
    target.Draw(covered.world);
    EXPECT_EQ(target.drawer->TextsSet(), setUnder);

    Scene open;
    open.world.Find("Label")->AddComponent<Outline>().effectDistance = 2;
    Target reference(open.world, true);
    reference.Draw(open.world);
    EXPECT_EQ(Difference(*target.surface, *reference.surface), 0);
}

}  // namespace
}  // namespace gv
