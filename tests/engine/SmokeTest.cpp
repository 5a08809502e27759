/*
 * Steps a fresh world through 60 frames and expects one second of game time.
 */
#include <gtest/gtest.h>

#include "board/CardAnimationManager.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

TEST(WorldSmoke, StepsFramesAndAdvancesTime) {
    test::TestWorld w;
    w.Frames(60);
    EXPECT_EQ(w->GetTime().frameCount, 60u);
    EXPECT_NEAR(w->GetTime().time, 1.0, 1e-4);
}

}  // namespace
}  // namespace gv
