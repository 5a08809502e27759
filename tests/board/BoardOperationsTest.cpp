/*
 * Checks the board controller's operations on small boards, each laid out as text in a fresh
 * BoardFixture. A test calls the controller directly or makes a player move, lets the board settle
 * where the operation takes time, and compares the layout or single cells with what is expected.
 * Cells are addressed as {x, y} from the bottom left, while the text starts with the top row, so
 * the last letter of the first row of a 3x3 board is {2, 2}.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "board/BoardFixture.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "generation/CardDefinition.h"
#include "presentation/SpriteAnimation.h"

namespace gv {
namespace {

using test::BoardFixture;
using Rows = std::vector<std::string>;

TEST(PlayerTakesACard, TheLineBehindClosesUpAndTheGapIsRefilled) {
    struct Case {
        const char* what;
        Rows before;
        Vector2Int move;
        Rows after;
    };
    // In the corner case the player goes from {0, 0} to {1, 0} and takes the X. G drops from {0,
    // 1} to {0, 0}, J from {0, 2} to {0, 1}, and the refill lands in {0, 2}. A boss does not
    // slide, so in the last case the refill goes straight into {1, 1}, the cell the player left.
    const Case cases[] = {
        {"from a corner the line turns along the edge",
         {"J . .", "G . .", "P X ."},
         {1, 0},
         {". . .", "J . .", "G P ."}},
        {"from the middle the card behind slides in",
         {". . .", "G P X", ". . ."},
         {1, 0},
         {". . .", ". G P", ". . ."}},
        {"a boss behind stops the line",
         {". . .", "B P X", ". . ."},
         {1, 0},
         {". . .", "B . P", ". . ."}},
    };
    for (const Case& c : cases) {
        BoardFixture f(c.before);
        ASSERT_TRUE(f.MoveAndSettle(c.move)) << c.what;
        EXPECT_EQ(f.Layout(), c.after) << c.what;
        // The grid and the card each record where the card is, so a slide has to update both.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                EXPECT_EQ(f.At(x, y)->Position, (Vector2Int{x, y})) << c.what;
    }
}

TEST(BoardQueries, NeighboursLinesAndKinds) {
    BoardFixture f({"X . B", ". . .", "P . ."});
    // Only direct neighbours count, without diagonals or the cell itself: 2 at a corner, 3 at an
    // edge, 4 in the middle.
    EXPECT_EQ(f.gm->GetInclusiveCards({0, 0}).size(), 2u);
    EXPECT_EQ(f.gm->GetInclusiveCards({1, 0}).size(), 3u);
    EXPECT_EQ(f.gm->GetInclusiveCards({1, 1}).size(), 4u);
    // The cell asked about is left out, and the rest come in order of rising y.
    auto column = f.gm->GetSameColumnCards({0, 1});
    ASSERT_EQ(column.size(), 2u);
    EXPECT_EQ(column[0]->Position, (Vector2Int{0, 0}));
    EXPECT_EQ(column[1]->Position, (Vector2Int{0, 2}));
    EXPECT_EQ(f.gm->GetSameRawCards({1, 2}).size(), 2u);
    EXPECT_TRUE(f.gm->CheckHasPlayerCard());
    EXPECT_TRUE(f.gm->CheckHasBossCard());
    EXPECT_TRUE(f.gm->CheckHasMagicCard());
    // Cells beyond the edge give null, here one past the right side and one below the bottom.
    EXPECT_EQ(f.gm->getCard({3, 0}), nullptr);
    EXPECT_EQ(f.gm->getCard({0, -1}), nullptr);
}

TEST(BoardOperations, DestroyAndFillOnAnEmptyCellLeavesItEmpty) {
    BoardFixture f({". . B", ". . .", "P . ."});
    f.gm->DestroyCard({1, 1});
    // The cell was emptied just before, so there is no card to destroy and the fill must not
    // happen either; the later RefillCard is what fills the gap.
    f.gm->DestroyCardAndFill({1, 1}, 2);
    EXPECT_EQ(f.At(1, 1), nullptr);
    f.gm->RefillCard(0);
    EXPECT_NE(f.At(1, 1), nullptr);
}

TEST(BoardOperations, RandomCardExceptBossAndPlayerEndsOnABoardWithoutOne) {
    // With just a player and a boss there is no candidate, so the search has to give up with null
    // rather than keep drawing.
    BoardFixture bare({"P B"});
    EXPECT_EQ(bare.gm->getRandomCardExceptBossAndPlayer(), nullptr);
    BoardFixture one({"P B G"});
    // The gold card is the one valid choice. Repeating the draw makes it very unlikely that a pick
    // which could also hit the player or the boss would pass by luck.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(one.gm->getRandomCardExceptBossAndPlayer(), one.At(2, 0));
}

TEST(BoardOperations, SwapExchangesCellsAndPositions) {
    BoardFixture f({". . B", ". G .", "P . ."});
    Card* gold = f.At(1, 1);
    f.gm->SwapCard({2, 2}, {1, 1});
    EXPECT_EQ(f.At(2, 2), gold);
    EXPECT_EQ(gold->Position, (Vector2Int{2, 2}));
    EXPECT_EQ(f.At(1, 1)->Position, (Vector2Int{1, 1}));
    EXPECT_EQ(f.Layout(), (Rows{". . G", ". B .", "P . ."}));
}

TEST(BossPlacement, ChoosesUniformlyAmongCornersWithoutThePlayer) {
    BoardFixture f({". . .", ". . .", "P . ."});
    // The player holds {0, 0}, which leaves three corners. Over 300 placements each should get
    // about 100, and the limit of 70 leaves room for chance.
    std::map<Vector2Int, int> counts;
    for (int i = 0; i < 300; ++i) {
        f.gm->MakeCardBossRaondomPosition(CardDefinition::Named("BossCard"));
        for (Vector2Int c :
             {Vector2Int{2, 2}, Vector2Int{0, 2}, Vector2Int{2, 0}, Vector2Int{0, 0}})
            if (f.At(c.x, c.y)->CardName == "B") {
                ++counts[c];
                // The boss is swapped for a plain card again, so the next round starts with the
                // same free corners and no second boss.
                f.gm->DestroyCard(c);
                f.generator->GenerateCardType(c, "PlainCard", 0);
            }
    }
    EXPECT_EQ(counts[(Vector2Int{0, 0})], 0);
    for (Vector2Int c : {Vector2Int{2, 2}, Vector2Int{0, 2}, Vector2Int{2, 0}})
        EXPECT_GT(counts[c], 70) << c.x << "," << c.y;
}

TEST(BossPlacement, InfiniteVariantAvoidsGoodBoxes) {
    // The good boxes and the player hold three corners, so {2, 0} is the single possible result
    // whatever the seed.
    BoardFixture f({"O . O", ". . .", "P . ."});
    f.gm->InfiniteMakeCardBossRaondomPosition(CardDefinition::Named("BossCard"));
    EXPECT_EQ(f.Layout(), (Rows{"O . O", ". . .", "P . B"}));
}

TEST(Bingo, RowsBeforeColumnsAndACrossingCellChangesOnce) {
    struct Case {
        bool playAnimation;
        Rows after;
        int cardsMade;
    };
    // While animations play nothing has changed yet when the columns are tested, so the column
    // through the row's corner is found too; without them the row has already become jewels.
    const Case cases[] = {{true, {"J J J", "J . .", "J . P"}, 5},
                          {false, {"J J J", "G . .", "G . P"}, 3}};
    for (const Case& c : cases) {
        BoardFixture f({"G G G", "G . .", "G . P"}, {.playAnimation = c.playAnimation});
        // The generator's counter shows how many cards were made, which the layout cannot: the row
        // and column share a corner, so 3 + 3 - 1 = 5, and 6 would mean that the corner was made
        // twice. Without animation the column reads J G G by the time it is tested, leaving the
        // row's 3.
        int before = f.generator->num;
        f.gm->CheckBingo();
        ASSERT_TRUE(f.Settle());
        EXPECT_EQ(f.Layout(), c.after) << c.playAnimation;
        EXPECT_EQ(f.generator->num - before, c.cardsMade) << c.playAnimation;
    }
}

TEST(Bingo, ANewCheckReplacesTheRunningOneWithoutLeavingTheGateClosed) {
    BoardFixture f({"G G G", ". . .", ". . P"});
    f.gm->CheckBingo();
    // A few frames let the first check get under way, so the second call has something to
    // interrupt. The settle limit is then 60 frames instead of the default 600.
    f.w.Frames(3);
    f.gm->CheckBingo();
    ASSERT_TRUE(f.Settle(60)) << "no bracket of the stopped check is left open";
    EXPECT_EQ(f.Layout()[0], "J J J");
}

TEST(Arrow, FliesForItsTimeWithoutHoldingTheGate) {
    BoardFixture f({". . B", ". . .", "P . ."});
    f.gm->ShootArrow({2, 2}, {0, 0});
    GameObject* arrow = f.world().Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(f.gate->IsPlayingAnimation());
    // It points from the start cell toward the end cell.
    Vector2 d = f.generator->getPosition({0, 0}) - f.generator->getPosition({2, 2});
    // The angle is turned from radians into degrees, less 90 because the unrotated arrow points
    // up. With cells as wide as they are high, this diagonal is -135 degrees, so z is -225; the
    // value is compared without wrapping it to 135.
    EXPECT_NEAR(arrow->GetTransform().localEulerAngles.z, std::atan2(d.y, d.x) * 57.29578f - 90.0f,
                1e-3);
    f.w.Frames(30);
    EXPECT_EQ(f.world().Find("Arrow"), nullptr);
}

TEST(CardDescription, ShowsTheCardsNameTextAndMovingPicture) {
    BoardFixture f({". . B", ". . .", "P . ."});
    Card* boss = f.At(2, 2);
    boss->sprites = {"boss/0", "boss/1", "boss/2"};
    f.gm->ShowCardDesc(boss);
    EXPECT_TRUE(f.gm->CanvasCardDesc->ActiveSelf());
    EXPECT_EQ(f.gm->TextCardName->text, "B");
    EXPECT_EQ(f.gm->TextCardDesc->text, "A BossCard for tests.");
    // Shown a second time without closing the page, to test that pictures do not pile up.
    f.gm->ShowCardDesc(boss);
    f.w.Frames(1);
    auto pictures = f.gm->CanvasCardDescPanel->GetComponentsInChildren<SpriteAnimation>();
    ASSERT_EQ(pictures.size(), 1u) << "the previous picture is replaced";
    EXPECT_EQ(pictures[0]->sprites.size(), 3u);
    // The picture stands at the card frame's point, half as large again as on the board, and a
    // tap closes the page.
    auto* frame = f.gm->ImageCard->GetComponent<RectTransform>();
    auto* own = pictures[0]->Owner().GetComponent<RectTransform>();
    ASSERT_TRUE(frame && own);
    EXPECT_EQ(own->sizeDelta, boss->ImageCharactor->GetComponent<RectTransform>()->sizeDelta);
    // The enlargement comes from the scale alone: a picture 100 units wide keeps that size and is
    // drawn 150 wide.
    EXPECT_FLOAT_EQ(pictures[0]->Owner().GetTransform().localScale.x, 1.5f);
    EXPECT_EQ(own->anchoredPosition, frame->anchoredPosition);
    GameObject* shade = f.gm->CanvasCardDesc->Find("ImageShade");
    ASSERT_TRUE(shade && shade->GetComponent<Button>());
    // Goes through the button's own click, so the wiring of the shade is tested along with the
    // closing.
    EXPECT_TRUE(shade->GetComponent<Button>()->Click());
    EXPECT_FALSE(f.gm->CanvasCardDesc->ActiveSelf());
}

TEST(PlacingCards, PlayerMagicBoxAndBossReplaceTheCellsCard) {
    // The layout has no P, so the player card checked below can only come from MakeCardPlayer.
    BoardFixture f({". . .", ". . .", ". . ."});
    PlayerCard* player = f.gm->MakeCardPlayer({0, 0});
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(f.gm->playerCard, player);
    f.gm->MakeCardMagicBox({1, 1});
    Card* boss = f.gm->MakeCardBoss({2, 2}, CardDefinition::Named("BossCard"));
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->CardMovable);
    EXPECT_EQ(boss->BehaveSort, 1);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Layout(), (Rows{". . B", ". X .", "P . ."}));
}

TEST(Markers, TheRedCellMarkerShowsTheBossesNextCell) {
    BoardFixture f({". . B", ". . .", "P . ."});
    f.gm->EnableImageBackgroundRed();
    f.gm->SetBossPositionToMove({1, 2});
    EXPECT_TRUE(f.gm->ImageBackgroundRed->ActiveSelf());
    // The expected place is asked of the generator, so the test holds whatever the cell size is.
    Vector2 cell = f.generator->getPosition({1, 2});
    EXPECT_FLOAT_EQ(f.gm->ImageBackgroundRed->WorldPosition().x, cell.x);
    EXPECT_FLOAT_EQ(f.gm->ImageBackgroundRed->WorldPosition().y, cell.y);
    f.gm->DisableImageBackgroundRed();
    EXPECT_FALSE(f.gm->ImageBackgroundRed->ActiveSelf());
}

TEST(Replay, ASeedAndTheSameMovesReplayTheSameBoards) {
    auto run = [](uint64_t seed) {
        BoardFixture f({". . B", ". . .", "P . ."}, {.seed = seed});
        // Changed after the opening board is dealt, so it affects just the refills. The usual test
        // fill deals plain cards, which would make the boards of different seeds look alike.
        f.generator->RandomCardGeneration = "CardTables/TestCoin";
        std::vector<Rows> boards;
        for (int i = 0; i < 8; ++i) {
            // From the bottom row the player steps up, otherwise down, so it moves between {0, 0}
            // and {0, 1} and never leaves the board.
            Vector2Int move = f.gm->PlayerPosition().y == 0 ? Vector2Int{0, 1} : Vector2Int{0, -1};
            EXPECT_TRUE(f.MoveAndSettle(move));
            boards.push_back(f.Layout());
        }
        return boards;
    };
    auto first = run(21);
    EXPECT_EQ(run(21), first);
    // Guards against a seed that is ignored, with which the comparison above would pass too.
    EXPECT_NE(run(22), first);
}

}  // namespace
}  // namespace gv
