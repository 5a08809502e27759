// Draws each menu scene in the real window (dummy video driver) and keeps screenshots for
// people to look at. Runs only when GV_MENU_SHOTS names the folder to write them to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "generation/BalanceManager.h"
#include "generation/InfinityStageManager.h"
#include "engine/Resources.h"
#include "persistence/SaveDataManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlApp.h"
#include "presentation/SoundManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"
#include "screens/MenuScenes.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

class MenuShots : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuShots, DrawsTheScene) {
    const char* root = std::getenv("GV_MENU_SHOTS");
    if (!root || !*root) GTEST_SKIP() << "set GV_MENU_SHOTS to a folder to take screenshots";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir data;
    World world(5);
    world.SetResourceLibrary(test::GameLibrary());
    ASSERT_TRUE(InstallHeadlessPlatform(world, data.Path()));
    SaveData& record = SaveDataManager::Data();
    record.Gold = 1250;
    record.Cash = 120;
    record.Enchant = 14;
    record.IsClearTutorial = true;
    record.RVCoolTime = 0;
    record.HasUnlockWeapon = true;
    world.CreateObject("Sound").AddComponent<SoundManager>();
    world.CreateObject("Stats").AddComponent<PlayerStatManager>();
    world.CreateObject("Skills").AddComponent<SkillManager>();
    world.CreateObject("Weapons").AddComponent<WeaponManager>();
    world.GetResources().Instantiate("Prefabs/InGame/InfinityStageManager");
    RegisterMenuScenes();
    const std::string scene = GetParam();
    world.LoadSceneNow(scene);
    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.frames = 40;
    options.screenshotEvery = 20;
    options.screenshotDir = std::string(root) + "/" + scene;
    std::filesystem::remove_all(options.screenshotDir);
    ASSERT_EQ(RunWindowed(world, options), 0);
    EXPECT_TRUE(std::filesystem::exists(options.screenshotDir + "/frame-000040.png"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, MenuShots, ::testing::Values("Main", "BlackSmith", "Skill", "Shop"));

}  // namespace
}  // namespace gv
