// The one-line callouts of the board: each thing is explained the first time it is seen, one
// at a time, and never again to the same player.
#include <gtest/gtest.h>

#include "board/FirstSightHints.h"
#include "cards/BossCard.h"
#include "cards/CardBoard.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace gv {
namespace {

FirstSightHints& Hints(test::CardBoard& board) {
    GameObject& root = board.world().CreateObject("FirstSightHints");
    GameObject& strip = board.world().CreateObject("Strip", &root);
    board.world().CreateObject("Text", &strip).AddComponent<Text>();
    return root.AddComponent<FirstSightHints>();
}

TEST(FirstSightHints, EachThingIsExplainedOnceInTurnAndNeverAgain) {
    test::CardBoard board({". . .", "ThornTrapCard GoldStoneCard .", "P . ."});
    FirstSightHints& hints = Hints(board);
    board.w.Frames(2);
    EXPECT_EQ(hints.Showing(), FirstSightHints::kTrap.text);
    EXPECT_TRUE(hints.Strip->ActiveSelf());
    EXPECT_EQ(hints.Label->text, FirstSightHints::kTrap.text);
    board.w.Frames(250);  // four seconds, then the next one
    EXPECT_EQ(hints.Showing(), FirstSightHints::kGoldStone.text);
    board.w.Frames(250);
    EXPECT_EQ(hints.Showing(), "");
    EXPECT_FALSE(hints.Strip->ActiveSelf());

    // The next stage's board: the same player has seen them.
    FirstSightHints& later = Hints(board);
    board.w.Frames(5);
    EXPECT_EQ(later.Showing(), "");
}

TEST(FirstSightHints, TheRedCellAndTheBossesLeapAreExplained) {
    test::CardBoard board({". GoldCard .", "BossCard . .", "P . ."});
    FirstSightHints& hints = Hints(board);
    auto* boss = dynamic_cast<BossCard*>(board.At(0, 1));
    ASSERT_NE(boss, nullptr);
    boss->SetValue(50);
    board.w.Frames(2);
    EXPECT_EQ(hints.Showing(), FirstSightHints::kRedCell.text);
    ASSERT_TRUE(board.Move({0, 1}));  // the boss survives the fight and leaps
    ASSERT_TRUE(board.w.StepUntil([&] { return hints.Showing() == FirstSightHints::kBossLeap.text; },
                                  600));
}

}  // namespace
}  // namespace gv
