// UI widgets hold state and run handlers; nothing draws here.
#include <gtest/gtest.h>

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
