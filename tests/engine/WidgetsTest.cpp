// UI widgets hold state and run handlers; nothing draws here.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/BackKeyButton.h"
#include "engine/ui/BackKeyHold.h"
#include "engine/ui/Button.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

TEST(Widgets, AButtonRunsItsHandlersOnlyWhenInteractableAndActive) {
    test::TestWorld w;
    auto& button = w->CreateObject("ButtonNext").AddComponent<Button>();
    int first = 0, second = 0;
    uint64_t id = button.onClick.AddListener([&] { ++first; });
    button.onClick.AddListener([&] { ++second; });
    EXPECT_TRUE(button.Click());
    button.onClick.RemoveListener(id);
    button.Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    button.onClick.SetListener([&] { first += 10; });
    button.Click();
    EXPECT_EQ(first, 11);
    EXPECT_EQ(second, 2) << "replacing drops every earlier handler";
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    button.Owner().SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(first, 11);
}

TEST(Widgets, PointerClicksReachTheTargetObjectAtTheNextFrame) {
    test::TestWorld w;
    auto& toggle = w->CreateObject("ToggleSound").AddComponent<Toggle>();
    bool reported = false;
    toggle.onValueChanged.AddListener([&](bool on) { reported = on; });
    w->PushInput({InputEvent::Kind::PointerClick, Key::Unknown, toggle.Owner().Id(), {3, 4}});
    EXPECT_FALSE(toggle.IsOn());
    w.Frames(1);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(reported);
    EXPECT_EQ(w->GetInput().PointerPosition(), (Vector2{3, 4}));
}

TEST(Time, ScaledUnscaledAndFixedSteps) {
    class Fixed : public Component {
    public:
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    test::TestWorld w;
    auto& fixed = w->CreateObject("f").AddComponent<Fixed>();
    w->GetTime().timeScale = 2;
    w.Frames(60);
    const Time& t = w->GetTime();
    EXPECT_NEAR(t.time, 2.0, 1e-4);
    EXPECT_NEAR(t.unscaledTime, 1.0, 1e-4);
    EXPECT_NEAR(t.realtimeSinceStartup, 1.0, 1e-4);
    EXPECT_FLOAT_EQ(t.deltaTime, 2.0f / 60.0f);
    EXPECT_NEAR(fixed.steps, 100, 2) << "2 game seconds of 0.02 s steps";
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// The close button of a screen over everything answers the back key, but only while it is
// shown: one shrunk to nothing (a promotion waiting for its pictures) leaves the key alone.
TEST(BackKeyButton, AnswersTheBackKeyOnlyWhileShown) {
    test::TestWorld w;
    GameObject& close = w->CreateObject("Close");
    int clicks = 0;
    close.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    close.AddComponent<BackKeyButton>();
    close.GetTransform().localScale = {0, 0, 0};
    auto press = [&](Key key) {
        w->PushInput({InputEvent::Kind::KeyDown, key, 0, {}});
        w.Frames(1);
        w->PushInput({InputEvent::Kind::KeyUp, key, 0, {}});
        w.Frames(1);
    };
    w.Frames(1);
    press(Key::Escape);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(BackKeyButton::OwnsBackKey(w.world()));
    close.GetTransform().localScale = {1, 1, 1};
    EXPECT_TRUE(BackKeyButton::OwnsBackKey(w.world()));
    press(Key::Escape);
    press(Key::Backspace);
    EXPECT_EQ(clicks, 2);
}

// A question that must be answered holds the back key while one of its panels is shown: a close
// button under it is not pressed, and once the panel shrinks away the button answers again.
TEST(BackKeyHold, KeepsTheBackKeyFromEveryButtonWhileShown) {
    test::TestWorld w;
    GameObject& close = w->CreateObject("Close");
    int clicks = 0;
    close.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    close.AddComponent<BackKeyButton>();
    GameObject& question = w->CreateObject("Question");
    question.AddComponent<BackKeyHold>();
    auto press = [&] {
        w->PushInput({InputEvent::Kind::KeyDown, Key::Escape, 0, {}});
        w.Frames(1);
        w->PushInput({InputEvent::Kind::KeyUp, Key::Escape, 0, {}});
        w.Frames(1);
    };
    w.Frames(1);
    press();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(BackKeyButton::OwnsBackKey(w.world()));
    question.GetTransform().localScale = {0, 0, 0};
    press();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gv
