// Draws each reward presentation in the real window (dummy video driver) and keeps screenshots
// for people to look at. Runs only when GV_REWARD_SHOTS names the folder to write them to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/SaveDataManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlApp.h"
#include "presentation/SoundManager.h"
#include "progression/AchievementDataManager.h"
#include "screens/SceneTemplates.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Each parameter is an achievement index put into the save data before the Achievement scene is
// loaded into a new World and run for 90 frames. The platform is installed before the save data is
// set, and the scenes are registered before one is loaded by name.
class RewardShots : public ::testing::TestWithParam<int> {};

TEST_P(RewardShots, DrawsThePresentation) {
    const char* root = std::getenv("GV_REWARD_SHOTS");
    // An empty value counts as unset; otherwise index 3 would write to /Reward3 at the filesystem
    // root.
    if (!root || !*root) GTEST_SKIP() << "set GV_REWARD_SHOTS to a folder to take screenshots";
    // SDL reads these when its subsystems start, so they must be set before the window opens; the
    // 1 overrides existing values.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir data;
    World world(5);
    world.SetResourceLibrary(test::GameLibrary());
    ASSERT_TRUE(InstallHeadlessPlatform(world, data.Path()));
    SaveDataManager::Data().IsClearTutorial = true;
    AchievementDataManager::Data().AchievementIndexToShow = GetParam();
    world.CreateObject("Sound").AddComponent<SoundManager>();
    RegisterGameScenes();
    world.LoadSceneNow("Achievement");
    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.frames = 90;
    options.screenshotEvery = 30;
    options.screenshotDir = std::string(root) + "/Reward" + std::to_string(GetParam());
    // Clears earlier shots, so a stale frame-000090.png cannot satisfy the last check.
    std::filesystem::remove_all(options.screenshotDir);
    ASSERT_EQ(RunWindowed(world, options), 0);
    EXPECT_TRUE(std::filesystem::exists(options.screenshotDir + "/frame-000090.png"));
}

INSTANTIATE_TEST_SUITE_P(Stages, RewardShots, ::testing::Values(3, 8, 13, 16, 21),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace gv
