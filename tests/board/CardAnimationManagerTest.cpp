// The animation gate, stepped frame by frame.
#include <gtest/gtest.h>

#include "board/CardAnimationManager.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

struct GateTest : ::testing::Test {
    test::TestWorld w;
    // Built after w, since members initialise in order, and before a test body runs, so it is the
    // world's first gate.
    CardAnimationManager& gate = w->CreateObject("CardAnimationManager").AddComponent<CardAnimationManager>();
    // Frames until the gate opens, at most 300.
    int FramesUntilOpen() {
        for (int i = 1; i <= 300; ++i) {
            w.Frames(1);
            if (!gate.IsPlayingAnimation()) return i;
        }
        // No open gate was seen in 300 frames; -1 matches no expected count, so the test fails
        // instead of hanging.
        return -1;
    }
};

TEST_F(GateTest, SetDealyClosesTheGateForThePause) {
    gate.SetDealy(0.1f);
    EXPECT_TRUE(gate.IsPlayingAnimation());
    EXPECT_EQ(FramesUntilOpen(), 6);
}

TEST_F(GateTest, OverlappingBracketsKeepItClosedUntilBothEnd) {
    gate.IncreaseStart();
    gate.IncreaseStart();
    w.Frames(10);
    gate.IncreaseEnd();
    EXPECT_TRUE(gate.IsPlayingAnimation());
    gate.IncreaseEnd();
    EXPECT_FALSE(gate.IsPlayingAnimation());
}

TEST_F(GateTest, TheWatchdogOpensAStuckGate1Point5SecondsAfterTheLastActivity) {
    gate.IncreaseStart();
    w.Frames(60);
    gate.IncreaseStart();  // activity resets the watchdog
    // The second start falls between frames, so none of its time has been counted: 90 updates at
    // 60 a second reach 1.5 s and the 91st passes it.
    EXPECT_EQ(FramesUntilOpen(), 91);
    EXPECT_EQ(gate.AnimationStarted, gate.AnimationEnded);
}

TEST_F(GateTest, ResetDuringAPauseLeavesAnUnmatchedEndThatTheWatchdogClears) {
    gate.SetDealy(0.1f);
    gate.Reset();
    EXPECT_FALSE(gate.IsPlayingAnimation());
    w.Frames(6);
    EXPECT_TRUE(gate.IsPlayingAnimation()) << "the late end makes the counters differ";
    // The late end was itself gate activity in frame 6, whose update already counted.
    EXPECT_EQ(FramesUntilOpen(), 90);
}

TEST_F(GateTest, ASecondGateDestroysItselfAndCountersActOnTheFirst) {
    auto& copy = w->CreateObject("copy").AddComponent<CardAnimationManager>();
    // `copy` may be used only until the next frame, which destroys its object. Its start raises
    // the first gate's counter to 1, so a call through the wrong instance is not lost.
    copy.IncreaseStart();
    EXPECT_EQ(gate.AnimationStarted, 1);
    w.Frames(1);
    EXPECT_EQ(w->Find("copy"), nullptr);
    EXPECT_EQ(CardAnimationManager::Instance(), &gate);
}

}  // namespace
}  // namespace gv
