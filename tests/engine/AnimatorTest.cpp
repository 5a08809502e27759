// Authored clips: channels applied, events fired in order even across a long frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

class Listener : public Component {
public:
    std::vector<std::string> heard;
    void Awake() override {
        for (const char* name : {"First", "Second", "Last"})
            RegisterMethod(name, [this, name] { heard.push_back(name); });
    }
};

struct AnimatorTest : ::testing::Test {
    test::TestWorld w;
    GameObject& card = w->CreateObject("card");
    Listener& listener = card.AddComponent<Listener>();
    Animator& animator = card.AddComponent<Animator>();
    void SetUp() override {
        animator.AddState("Grow", {"Test/Grow", "", {}});
        animator.AddState("Again", {"Test/Grow", "", {}});
    }
};

TEST_F(AnimatorTest, EventsFireInOrderWhenOneStepPassesSeveral) {
    animator.Play("Grow");
    w->Step(0.3f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"First", "Second"}));
    EXPECT_FLOAT_EQ(card.GetTransform().localScale.x, 1.6f);
    w->Step(1.0f);
    EXPECT_EQ(listener.heard.back(), "Last");
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(card.GetTransform().localScale.x, 2.0f) << "holds the last frame";
}

TEST_F(AnimatorTest, AnEventThatStartsAnotherStateStopsTheRest) {
    listener.RegisterMethod("First", [this] {
        listener.heard.push_back("First");
        animator.Play("Again");
    });
    animator.Play("Grow");
    w->Step(0.3f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"First"}));
    EXPECT_EQ(animator.CurrentState(), "Again");
}

TEST_F(AnimatorTest, AnUnknownStateLogsAndPlaysNothing) {
    TestLogSink log;
    animator.Play("Nope");
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_TRUE(log.Contains("Nope"));
}

}  // namespace
}  // namespace gv
