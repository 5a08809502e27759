// The real window under a virtual X display, driven by a script of timed input; screenshots are
// kept in the build folder (e2e-screenshots) for people to look at.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestWorld.h"
#include "support/WindowRun.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};

Pixel At(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 4;
    Pixel pixel{p[0], p[1], p[2]};
    SDL_FreeSurface(rgb);
    return pixel;
}

bool Near(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) < 6 && std::abs(a.g - b.g) < 6 && std::abs(a.b - b.b) < 6;
}

// Runs the game in a 720 x 1280 window under Xvfb, with the renderer it picks by itself;
// returns the exit code. The leak check stays on: the OpenGL driver is only ever loaded by the
// renderer's probe, a child process that ends without teardown.
int RunInWindow(const std::string& script, const std::string& shots, const test::TempDir& data) {
    std::string scriptFile = data.File("script.txt");
    std::ofstream(scriptFile) << script;
    // Drivers other tests set in this process are not the player's.
    std::string command =
        "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER LSAN_OPTIONS=suppressions=" GV_TEST_SOURCE_DIR
        "/lsan.supp SDL_AUDIODRIVER=dummy "
        "xvfb-run -a -s '-screen 0 720x1280x24' " GV_GAME_BINARY
        " --window 720x1280 --seed 5 --fixed-step --script " +
        scriptFile + " --screenshot-dir " + shots + " --data-dir " + data.Path() + "/data > " +
        data.File("log.txt") + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Window, OpensDrawsTheFirstScreenAndTakesScriptedInput) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "xvfb-run is missing";
    test::TempDir data;
    std::string shots = GV_E2E_DIR "/title";
    fs::remove_all(shots);
    // The first start asks for ads consent over the splash; its OK button takes the click.
    int code = RunInWindow("5 screenshot\n8 click 360 810\n10 key Right\n20 screenshot\n25 quit\n",
                           shots, data);
    std::ifstream log(data.File("log.txt"));
    std::string output((std::istreambuf_iterator<char>(log)), {});
    ASSERT_EQ(code, 0) << output;
    // The virtual display's only OpenGL is the processor's: the probe says so, and the window
    // draws in software.
    EXPECT_NE(output.find("OpenGL here runs in software (opengl llvmpipe"), std::string::npos)
        << output;
    EXPECT_NE(output.find("First frame shown (software renderer)"), std::string::npos) << output;
    std::string shot = shots + "/frame-000021.png";
    ASSERT_TRUE(fs::exists(shot)) << output;
    SDL_Surface* surface = IMG_Load(shot.c_str());
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_EQ(surface->w, 720);
    EXPECT_EQ(surface->h, 1280);
    EXPECT_TRUE(Near(At(surface, 100, 400), {41, 33, 56})) << "the title frame is drawn";
    bool titleInk = false;
    for (int x = 100; x < 620 && !titleInk; x += 2)
        titleInk = Near(At(surface, x, 520), {245, 204, 117});
    EXPECT_TRUE(titleInk) << "the title is written in gold";
    SDL_FreeSurface(surface);
}

// A wide window letterboxes the screen in its middle between dark bars, and a screenshot shows
// the window so (not the screen in its corner with the rest left transparent).
TEST(Window, AWideWindowCentresTheScreenBetweenDarkBars) {
    const std::string start = "Main/CanvasMain/StageBooks/NormalStageTargetObject/1/StartButton";
    test::WindowRun run = test::RunGameWindow(
        "wide-window", "8 click 360 810\n9 await " + start + "\n90 screenshot wide\n91 quit\n",
        "--window 900x500");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    std::string why;
    std::optional<test::Shot> shot = test::Shot::Load(run.shots, "wide", why);
    ASSERT_TRUE(shot) << why;
    const test::Shot::Item* button = shot->Find(start);
    ASSERT_NE(button, nullptr) << shot->File() << ": the start button is not drawn";
    test::Rgb green = shot->At(button->x + 12, button->CentreY());  // beside its label
    EXPECT_TRUE(green.g > green.r + 20 && green.g > green.b + 20)
        << "the green start button is not where the centred screen puts it: " << green.Text();
    for (float x : {-40.0f, 760.0f}) {
        test::Rgb bar = shot->At(x, 640);
        EXPECT_TRUE(Near({bar.r, bar.g, bar.b}, {0, 0, 0})) << "bar at " << x << ": " << bar.Text();
    }
}

TEST(Window, AScriptStepThatCannotBeDoneEndsTheRunNamingItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"# waits ten frames\n5 await Nowhere/Panel 10\n",
         "Input script line 2: \"Nowhere/Panel\" was still not shown after 10 frames"},
        {"5 tap Nowhere\n", "Input script line 1: \"Nowhere\" is not on screen to tap"},
        {"5 focus Nowhere\n", "Input script line 1: Tab never brought the focus to \"Nowhere\""},
        {"5 press NoSuchKey\n", "Input script line 1: no key named \"NoSuchKey\""},
    };
    int i = 0;
    for (auto [script, message] : cases) {
        test::WindowRun run = test::RunGameWindow("script-error-" + std::to_string(i++),
                                                  std::string(script) + "40 quit\n");
        EXPECT_EQ(run.exitCode, 3) << script;
        EXPECT_NE(run.log.find(message), std::string::npos) << script << run.log;
    }
}

}  // namespace
}  // namespace gv
