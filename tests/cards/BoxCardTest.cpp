/*
 * Box cards, the magic box and the shuffle card are played on real boards, where a move or a
 * direct check triggers them. Most cases call PlayerMove and step frames, so they can look at a
 * turn halfway through before letting it settle. Cells are (x, y) with y = 0 on the bottom row, so
 * the player starts at (0, 0) and {0, 1} is one step up.
 */
#include <gtest/gtest.h>

#include "CardBoard.h"
#include "cards/BombCard.h"
#include "cards/BoxCard.h"
#include "cards/HeartCard.h"
#include "cards/InstantPosionPortionCard.h"
#include "cards/MagicBoxCard.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/ChooseMagicCard.h"
#include "progression/ChooseMagicManager.h"

namespace gv {
namespace {

using test::CardBoard;

TEST(Boxes, TouchedTheyOpenInPlaceWithTheGrowAnimation) {
    const std::pair<const char*, bool> cases[] = {{"GoodBoxCard", true}, {"BadBoxCard", false}};
    for (auto [kind, good] : cases) {
        CardBoard f({". . .", std::string(kind) + " . .", "P . ."});
        f.gm->PlayerMove({0, 1});
        // Stops on the first frame the content exists. Settling here instead would let the growth
        // finish, and the scale check below needs it still under 1.
        ASSERT_TRUE(f.w.StepUntil(
            [&] { return f.As<HeartCard>(0, 1) || f.As<InstantPosionPortionCard>(0, 1); }));
        Card* made = f.At(0, 1);
        EXPECT_LT(made->Owner().GetTransform().localScale.x, 1.0f) << kind << " grows into view";
        ASSERT_TRUE(f.Settle());
        EXPECT_EQ(good, f.As<HeartCard>(0, 1) != nullptr) << kind;
        // Opening a box costs the move: the player stays at (0, 0) and the content fills the box's
        // own cell.
        EXPECT_EQ(f.Player()->Position, (Vector2Int{0, 0})) << kind;
    }
}

TEST(Boxes, ABoxBesideABlastOpensAtItsCheckAndAPlainBoxLeavesAHole) {
    CardBoard f({". . .", "GoodBoxCard BombCard .", "P . ."});
    f.As<BombCard>(1, 1)->CountEnd();
    f.At(0, 1)->CheckStatus();
    ASSERT_TRUE(f.Settle());
    EXPECT_NE(f.As<HeartCard>(0, 1), nullptr);

    CardBoard g({". . .", ". BoxCard .", "P . ."});
    // Marking the card and checking it by hand removes it outside a player's turn, and the cell
    // stays null even after the board settles.
    g.At(1, 1)->IsNeedToDestroy = true;
    g.At(1, 1)->CheckStatus();
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.At(1, 1), nullptr);
}

TEST(MagicBox, TheTurnWaitsForTheChoiceAndThePlayerTakesTheBoxCell) {
    CardBoard f({". . .", "MagicBoxCard . .", "P . ."});
    auto* box = f.As<MagicBoxCard>(0, 1);
    EXPECT_EQ(box->IncreaseWeaponTempValue, 1) << "at least one level at balance turn 0";
    f.gm->PlayerMove({0, 1});
    ASSERT_TRUE(f.w.StepUntil([&] { return f.magic->IsOpen(); }));
    EXPECT_TRUE(f.gm->PickingMagic);
    EXPECT_EQ(f.Player()->Position, (Vector2Int{0, 1}));
    f.w.Frames(180);
    // The choice holds the turn open however long it takes: 180 frames pass and the turn is still
    // not done, though the player already stands on the box's cell.
    EXPECT_FALSE(f.gm->CardBehaveDone) << "no turn continues while the choice is open";
    ASSERT_FALSE(f.magic->ChooseMagicCards.empty());
    f.magic->ChooseMagicCards[0]->button->Click();
    ASSERT_TRUE(f.Settle());
    EXPECT_TRUE(f.gm->CardBehaveDone);
    // The count starts at 1, so 2 means the move and the choice together cost one turn.
    EXPECT_EQ(f.gm->turnCount, 2);
}

TEST(SpecialCards, EmptyCardIsSteppedOnAndTheShuffleCardReshufflesInPlace) {
    CardBoard f({"GoldCard . .", "SuffleCard . .", "P . ."});
    Card* gold = f.At(0, 2);
    ASSERT_TRUE(f.Move({0, 1}));
    EXPECT_EQ(f.Count("Whirl"), 0) << "replaced by a new card";
    // Compares pointers, so the gold card must be the same object after the reshuffle, not a new
    // card of its kind.
    EXPECT_TRUE(f.OnBoard(gold));
    EXPECT_TRUE(f.OnBoard(f.Player()));
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) ASSERT_EQ(f.At(x, y)->Position, (Vector2Int{x, y}));

    CardBoard g({". . .", ". . .", "P . ."});
    ASSERT_TRUE(g.Move({1, 0}));
    EXPECT_EQ(g.Player()->Position, (Vector2Int{1, 0}));
}

}  // namespace
}  // namespace gv
