// The main menu by keyboard alone, in the real window loop (dummy video driver): Tab reaches
// the settings button, Enter opens the popup, Tab and Space work its controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "generation/InfinityStageManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlApp.h"
#include "presentation/SoundManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"
#include "screens/GameSettings.h"
#include "screens/MenuScenes.h"
#include "screens/SettingsScreen.h"
#include "support/TestWorld.h"
#include "support/WindowWorld.h"

namespace gv {
namespace {

TEST(Keyboard, MainMenuSettingsReachedAndChangedWithKeysAlone) {
    test::WindowWorld window(5);
    ASSERT_TRUE(window.ready);
    World& world = window.world;
    test::TempDir& data = window.data;
    SaveDataManager::Data().IsClearTutorial = true;
    world.CreateObject("Sound").AddComponent<SoundManager>();
    world.CreateObject("Stats").AddComponent<PlayerStatManager>();
    world.CreateObject("Skills").AddComponent<SkillManager>();
    world.CreateObject("Weapons").AddComponent<WeaponManager>();
    world.GetResources().Instantiate("Prefabs/InGame/InfinityStageManager");
    RegisterMenuScenes();
    world.LoadSceneNow("Main");

    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.frames = 40;
    options.screenshotDir = std::string(GV_E2E_DIR) + "/keyboard";
    options.scriptPath = data.File("script.txt");
    // The settings button is first in reading order; in the popup the music switch is, then the
    // music "-".
    std::ofstream(options.scriptPath) << "20 key Tab\n22 key Return\n25 key Tab\n26 key Tab\n"
                                         "28 key Space\n30 key Tab\n32 screenshot\n";
    std::filesystem::remove_all(options.screenshotDir);
    ASSERT_EQ(RunWindowed(world, options), 0);
    EXPECT_NE(world.FindObjectOfType<SettingsScreen>(), nullptr) << "Enter opened the popup";
    EXPECT_FLOAT_EQ(GameSettings::Read(world.Files()).musicVolume, 0.9f)
        << "Space pressed the music -";
    EXPECT_FALSE(std::filesystem::is_empty(options.screenshotDir));
    GameSettings::Current() = {};
}

}  // namespace
}  // namespace gv
