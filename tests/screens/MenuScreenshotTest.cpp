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
#include "support/WindowWorld.h"

namespace gv {
namespace {

struct Shot {
    const char* name;
    const char* scene;
    const char* script;     // timed input played in the window, may be empty
    int clearedStages = 0;  // stages already won, 0 for a fresh record
    friend void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }
};

class MenuShots : public ::testing::TestWithParam<Shot> {};

TEST_P(MenuShots, DrawsTheScene) {
    const char* root = test::ShotsFolder("GV_MENU_SHOTS");
    if (!root) GTEST_SKIP() << "set GV_MENU_SHOTS to a folder to take screenshots";
    test::WindowWorld window(5);
    ASSERT_TRUE(window.ready);
    World& world = window.world;
    test::TempDir& data = window.data;
    SaveData& record = SaveDataManager::Data();
    record.Gold = 1250;
    record.Cash = 120;
    record.Enchant = 14;
    record.IsClearTutorial = true;
    record.RVCoolTime = 0;
    record.HasUnlockWeapon = true;
    if (GetParam().clearedStages) record.ClearStageIndex = GetParam().clearedStages;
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
        Shot{"Shop", "Shop", ""}, Shot{"MainCleared", "Main", "", 4},
        // After the fade-in: the endless book brought forward and turned one page by a swipe.
        Shot{"MainEndless", "Main",
             "25 click 510 250\n32 down 560 640\n34 move 400 640\n36 up 200 640\n"},
        Shot{"BlackSmithPopup", "BlackSmith", "25 click 662 1008\n"},
        Shot{"BlackSmithRobes", "BlackSmith", "25 click 464 212\n"},
        Shot{"SkillDetail", "Skill", "25 click 120 790\n"}),
    [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gv
