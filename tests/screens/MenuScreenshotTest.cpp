// Draws each menu scene in the real window (dummy video driver) and keeps screenshots for
// people to look at. Runs only when GV_MENU_SHOTS names the folder to write them to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/Resources.h"
#include "generation/BalanceManager.h"
#include "generation/InfinityStageManager.h"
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

struct Shot {
    const char* name;
    const char* scene;
    const char* script;  // timed input played in the window, may be empty
    friend void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }
};

class MenuShots : public ::testing::TestWithParam<Shot> {};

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
    const Shot& shot = GetParam();
    world.LoadSceneNow(shot.scene);
    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.frames = 60;
    options.screenshotEvery = 20;
    options.screenshotDir = std::string(root) + "/" + shot.name;
    if (*shot.script) {
        options.scriptPath = data.File("script.txt");
        std::ofstream(options.scriptPath) << shot.script;
    }
    std::filesystem::remove_all(options.screenshotDir);
    ASSERT_EQ(RunWindowed(world, options), 0);
    EXPECT_TRUE(std::filesystem::exists(options.screenshotDir + "/frame-000060.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MenuShots,
    ::testing::Values(
        Shot{"Main", "Main", ""}, Shot{"BlackSmith", "BlackSmith", ""}, Shot{"Skill", "Skill", ""},
        Shot{"Shop", "Shop", ""},
        // After the fade-in: the endless book brought forward and turned one page by a swipe.
        Shot{"MainEndless", "Main",
             "25 click 510 200\n32 down 560 600\n34 move 400 600\n36 up 200 600\n"},
        Shot{"BlackSmithPopup", "BlackSmith", "25 click 662 1008\n"},
        Shot{"SkillDetail", "Skill", "25 click 120 790\n"}),
    [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gv
