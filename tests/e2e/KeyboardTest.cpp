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
    options.frames = 60;
    // Fixed steps: frame N is the same moment of the menu on a loaded machine and an idle one.
    options.fixedStep = true;
    options.unpaced = true;
    options.screenshotDir = std::string(GV_E2E_DIR) + "/keyboard";
    options.scriptPath = data.File("script.txt");
    // Tab until the settings button has the focus, Enter; in the popup Tab until the music "-"
    // has it, Space. A control Tab cannot reach fails the run.
    std::ofstream(options.scriptPath)
        << "20 focus Main/CanvasMain/ButtonSettings\n22 key Return\n"
           "25 focus SettingsPopup/Panel/RowMusic/ButtonDown\n28 key Space\n30 screenshot\n";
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
