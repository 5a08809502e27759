// Fades, the back key (also on the upgrade screens), the screen-shape rule and pop effects.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "presentation/SoundManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"
#include "screens/BackKeyManager.h"
#include "screens/CanvasFader.h"
#include "screens/MenuScenes.h"
#include "screens/PopEffect.h"
#include "screens/ScreenFit.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Steps small worlds frame by frame and reads back what the screen components did to alpha, scale,
// active flags and the active scene. The fader, screen-shape and pop tests build just the objects
// they measure, while BackKeyTest and MenuWorld send key presses as input events, the first to a
// bare manager and the second to real menu scenes. Time is counted in frames, 60 to the second.
TEST(CanvasFader, FadesInOnItsOwnAndRunsTheCloseActionAfterShortOrLongWaits) {
    test::TestWorld w;
    GameObject& cover = w->CreateObject("Fader");
    auto& image = cover.AddComponent<Image>();
    image.color = Color::Black();
    auto& fader = cover.AddComponent<CanvasFader>();
    w.Frames(30);
    EXPECT_FLOAT_EQ(image.color.a, 0) << "the scene faded in";
    // A frame number is not negative, so -1 marks an action that has not run and makes the
    // difference below come out wrong.
    int shortAt = -1, longAt = -1;
    fader.CloseScene([&] { shortAt = static_cast<int>(w->GetTime().frameCount); });
    fader.CloseScene2([&] { longAt = static_cast<int>(w->GetTime().frameCount); });
    // Both closes were requested in this same frame, so one start serves both: 18 / 60 is 0.3 s
    // and 54 / 60 is 0.9 s. The 60 frames stepped next outlast the longer wait.
    int start = static_cast<int>(w->GetTime().frameCount);
    w.Frames(60);
    EXPECT_EQ(shortAt - start, 18) << "0.3 s";
    EXPECT_EQ(longAt - start, 54) << "0.9 s";
    EXPECT_FLOAT_EQ(image.color.a, 1);
}

TEST(ScreenFit, ARatioOfExactlyTwoIsTall) {
    // 2160 / 1080 is exactly 2 and counts as tall; one pixel less gives about 1.999 and does not.
    EXPECT_TRUE(IsLongScreen(1080, 2160));
    EXPECT_FALSE(IsLongScreen(1080, 2159));
    test::TestWorld w;
    // Set before the camera objects exist, so the resizer finds the tall shape whenever it first
    // reads the screen.
    w->GetScreen() = {1080, 2160};
    GameObject& eye = w->CreateObject("Main Camera");
    auto& camera = eye.AddComponent<Camera>();
    auto& resizer = eye.AddComponent<CameraSizeResizer>();
    resizer.BigSize = 8;
    w.Frames(1);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 8);
}

// A back-key manager with a quit dialog beside it. The dialog object is created active and SetUp
// hides it, so finding it active later means that a press opened it.
struct BackKeyTest : ::testing::Test {
    test::TestWorld w;
    BackKeyManager& manager = w->CreateObject("BackKeyManager").AddComponent<BackKeyManager>();
    GameObject& quit = w->CreateObject("CanvasQuit");
    void SetUp() override { quit.SetActive(false); }
    // Down and up go out in separate frames, so the manager sees a whole press and the key is
    // released again before the next one.
    void Press(Key key) {
        w->PushInput({InputEvent::Kind::KeyDown, key, 0, {}});
        w.Frames(1);
        w->PushInput({InputEvent::Kind::KeyUp, key, 0, {}});
        w.Frames(1);
    }
};

TEST_F(BackKeyTest, WithoutListenersTheBackKeyOpensTheQuitDialog) {
    Press(Key::Escape);
    EXPECT_TRUE(quit.ActiveSelf());
}

TEST_F(BackKeyTest, AListenerTakesThePressAndAnIndexOfMinusOneOnlySuppressesTheDialog) {
    int closed = 0, ignored = 0;
    GameObject& close = w->CreateObject("ButtonClose");
    close.AddComponent<Button>().onClick.AddListener([&] { ++closed; });
    // Index 0 has its button clicked by the key, while the -1 below leaves its button alone. One
    // press must therefore give closed 1 and ignored 0, with the dialog still shut.
    close.AddComponent<BackButtonListener>().index = 0;
    GameObject& other = w->CreateObject("ButtonOther");
    other.AddComponent<Button>().onClick.AddListener([&] { ++ignored; });
    other.AddComponent<BackButtonListener>().index = -1;
    Press(Key::Backspace);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ignored, 0);
    EXPECT_FALSE(quit.ActiveSelf());
    EXPECT_FALSE(manager.isInterrupted) << "the press consumed the interruption";
}

TEST(PopEffect, ATextChangingEveryFrameRestartsItsPopAndNeverFinishes) {
    test::TestWorld w;
    GameObject& label = w->CreateObject("TextGold");
    auto& text = label.AddComponent<Text>();
    label.AddComponent<TextSizer>();
    w.Frames(2);
    // The text differs on each pass, 0 to 39, so the pop starts over each frame: the scale is
    // above 1 but stays under 1.05. The 40 quiet frames after the loop let the last pop run out.
    for (int i = 0; i < 40; ++i) {
        text.text = std::to_string(i);
        w.Frames(1);
        EXPECT_GT(label.GetTransform().localScale.x, 1.0f);
        EXPECT_LT(label.GetTransform().localScale.x, 1.05f) << "always at the start of a pop";
    }
    w.Frames(40);
    EXPECT_FLOAT_EQ(label.GetTransform().localScale.x, 1.0f) << "it settles once the text rests";
}

// The menus as a player reaches them, with the long-lived managers they expect.
struct MenuWorld {
    test::TestWorld w{7, test::GameLibrary()};
    // The order matters: the save data is loaded before the managers are created, and the managers
    // stand before the scene that expects them. The scenes must be registered before LoadSceneNow
    // can find one by its name.
    explicit MenuWorld(const char* scene) {
        SaveDataManager::LoadGameData();
        w->CreateObject("Sound").AddComponent<SoundManager>();
        w->CreateObject("Stats").AddComponent<PlayerStatManager>();
        w->CreateObject("Skills").AddComponent<SkillManager>();
        w->CreateObject("Weapons").AddComponent<WeaponManager>();
        w->CreateObject("BackKeyManager").AddComponent<BackKeyManager>();
        w->GetResources().Instantiate("Prefabs/InGame/InfinityStageManager");
        RegisterMenuScenes();
        w->LoadSceneNow(scene);
        w.Frames(2);
    }
    void Press(Key key) {
        w->PushInput({InputEvent::Kind::KeyDown, key, 0, {}});
        w.Frames(1);
        w->PushInput({InputEvent::Kind::KeyUp, key, 0, {}});
        w.Frames(1);
    }
};

// Every upgrade screen is left with the back key as with its BACK button.
TEST(MenuBackKey, EachUpgradeScreenGoesBackToTheMainMenu) {
    // Each screen gets a world of its own, so a failure on one does not carry over to the next.
    // The change of scene takes some frames, hence StepUntil.
    for (const char* scene : {"BlackSmith", "Skill", "Shop"}) {
        MenuWorld m(scene);
        m.Press(Key::Escape);
        EXPECT_TRUE(m.w.StepUntil([&] { return m.w->ActiveScene() == "Main"; })) << scene;
    }
}

TEST(MenuBackKey, OnTheMainMenuItOpensAndClosesTheQuitDialog) {
    MenuWorld m("Main");
    // The dialog is still inactive here and is reached through the scene's root object.
    GameObject* dialog = m.w->Find("Main")->Find("CanvasQuit");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->ActiveSelf());
    m.Press(Key::Escape);
    EXPECT_TRUE(dialog->ActiveSelf());
    m.Press(Key::Escape);
    EXPECT_FALSE(dialog->ActiveSelf()) << "the stay button answers the back key";
    EXPECT_FALSE(m.w->QuitRequested());
    // Opened once more, because the two presses before must leave the game running: only the click
    // on the quit button may raise the quit request.
    m.Press(Key::Backspace);
    ASSERT_TRUE(dialog->ActiveSelf());
    ASSERT_TRUE(dialog->Find("Panel/ButtonQuit")->GetComponent<Button>()->Click());
    EXPECT_TRUE(m.w->QuitRequested());
}

}  // namespace
}  // namespace gv
