// Authored clips: channels applied, events fired in order even across a long frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

class Listener : public Component {
public:
    std::vector<std::string> heard;
    // The lambda copies the pointer held in name, not the loop variable itself. It points to a
    // string literal, so it stays valid for as long as the handler is registered.
    void Awake() override {
        for (const char* name : {"First", "Second", "Last"})
            RegisterMethod(name, [this, name] { heard.push_back(name); });
    }
};

// The members are set up in the order they are declared: the world, then the card, then its two
// components. Moving one above something it uses would make it read a member that is not ready.
// Both states play the same clip and differ only in name.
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
    // Time adds up to 1.3, past the end of the clip: the last event still fires, and the scale
    // stays at 2.
    w->Step(1.0f);
    EXPECT_EQ(listener.heard.back(), "Last");
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(card.GetTransform().localScale.x, 2.0f) << "holds the last frame";
}

TEST_F(AnimatorTest, AnEventThatStartsAnotherStateStopsTheRest) {
    // This replaces the handler registered in Awake; if both ran, First would be heard twice. Play
    // is called while Step is still firing events, and the same 0.3 step that reaches Second in
    // the test above must not go on to it.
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

TEST(AnimatorInterrupt, ACutShortClipLeavesItsEndPoseUnderTheNext) {
    // A card halfway through its turn-over is asked to grow: it must not stay edge-on.
    test::TestWorld w(7, test::GameLibrary());
    GameObject& card = w->CreateObject("card");
    Animator& animator = card.AddComponent<Animator>();
    animator.AddState("Spin360", {"Card/Spin360", "", {}});
    animator.AddState("ScaleBig", {"Card/ScaleBig", "", {}});
    animator.Play("Spin360");
    w->Step(0.2f);
    // Without this check the test could pass on a card that had barely turned.
    ASSERT_GT(card.GetTransform().localEulerAngles.y, 45.0f) << "caught mid-turn";
    animator.Play("ScaleBig");
    w->Step(1.0f);
    float y = card.GetTransform().localEulerAngles.y;
    // The cosine accepts any whole number of turns, so 0 and 360 both pass as face-on. The
    // tolerance lets the angle be off by about a quarter of a degree.
    EXPECT_NEAR(std::cos(y * 3.14159265f / 180.0f), 1.0f, 1e-5f) << y;
    EXPECT_FLOAT_EQ(card.GetTransform().localScale.x, 1.0f);
}

}  // namespace
}  // namespace gv
