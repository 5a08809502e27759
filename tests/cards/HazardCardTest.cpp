/*
 * Plays small scripted boards to check the cards that go off by themselves or when touched: bombs,
 * dynamite, traps and the timer. A board is written as strings from the top row down, so the last
 * string is row y = 0, and cards are fetched by column and row. A test typically pins counters and
 * values, starts a turn or triggers the card directly, then steps frames until the turn settles or
 * a value changes. Delays are taken as differences between two clock readings around such a
 * change.
 */
#include <gtest/gtest.h>

#include "CardBoard.h"
#include "cards/BombCard.h"
#include "cards/CardStatusManager.h"
#include "cards/CardStatusUI.h"
#include "cards/DynamiteCard.h"
#include "cards/DynamiteCard1.h"
#include "cards/FireTrapCard.h"
#include "cards/MonsterCard.h"
#include "cards/MonsterCountDwon.h"
#include "cards/PlayerCard.h"
#include "cards/ThornTrapCard.h"
#include "cards/TimerCard.h"
#include "engine/World.h"
#include "presentation/ParticleManager.h"

namespace gv {
namespace {

using test::CardBoard;

// World time in seconds. The tests compare two readings, so the time already spent setting up a
// board does not matter.
double Now(CardBoard& f) {
    return f.world().GetTime().time;
}

// The monster at (2, 1) touches the second bomb at (2, 2) but is only diagonal to the first at (1,
// 2), so its loss dates the chained blast. The player at (1, 1) touches the first bomb alone.
TEST(Bombs, ABlastHurtsAndBurnsNeighboursMarksItemsAndChainsTheNextBombOnce) {
    CardBoard f({"GoldCard BombCard BombCard", ". P MonsterCard", ". . ."});
    auto* first = f.As<BombCard>(1, 2);
    auto* second = f.As<BombCard>(2, 2);
    auto* monster = f.As<MonsterCard>(2, 1);
    PlayerCard* player = f.Player();
    monster->SetValue(100);
    // Different values tell the blasts apart: a loss of 4 comes from the first bomb, a loss of 2
    // from the second.
    first->SetValue(4);
    second->SetValue(2);
    int health = player->Value();
    first->CountEnd();
    double blast = Now(f);
    EXPECT_EQ(player->Value(), health - 4);
    EXPECT_EQ(player->cardStatusManager->InFire->TickValue[1], 4);
    EXPECT_TRUE(f.At(0, 2)->IsNeedToDestroy) << "the gold goes at its next check";
    EXPECT_TRUE(second->Exploded && second->IsNeedToDestroy) << "set off, not yet blasted";
    EXPECT_EQ(monster->Value(), 100);
    ASSERT_TRUE(f.w.StepUntil([&] { return monster->Value() < 100; }));
    EXPECT_NEAR(Now(f) - blast, 0.4, 0.05) << "the chained blast comes 0.4 s later";
    EXPECT_EQ(monster->Value(), 98);
    // Runs on past the second blast. Had it set off the first bomb again, the player would lose
    // another 4.
    f.w.Frames(60);
    EXPECT_EQ(player->Value(), health - 4) << "the first bomb is not chained back";
    EXPECT_EQ(monster->Value(), 98);
}

TEST(Bombs, ACountdownMonsterBesideABlastIsNeitherHurtNorRemovedButAnEggHatches) {
    CardBoard f({"MonsterCountDwon BombCard MonsterDragonEgg", ". . .", "P . ."});
    auto* clock = f.As<MonsterCountDwon>(0, 2);
    int health = clock->Value();
    // A count of 1 runs out in the turn that the next move plays, so the blast falls inside Move.
    f.As<BombCard>(1, 2)->SetCount(1);
    ASSERT_TRUE(f.Move({0, 1}));
    EXPECT_TRUE(f.OnBoard(clock));
    EXPECT_EQ(clock->Value(), health);
    EXPECT_EQ(f.Count("Dragon Whelp"), 1) << "the egg hatched early";
}

TEST(Bombs, TouchingABombSwapsItWithThePlayerAndItKeepsCounting) {
    CardBoard f({". . .", "BombCard . .", "P . ."});
    auto* bomb = f.As<BombCard>(0, 1);
    int count = bomb->Countdown;
    ASSERT_TRUE(f.Move({0, 1}));
    EXPECT_EQ(f.Player()->Position, (Vector2Int{0, 1}));
    EXPECT_EQ(bomb->Position, (Vector2Int{0, 0}));
    EXPECT_EQ(bomb->Countdown, count - 1);
}

TEST(Dynamite, TheLineBlastRipplesOutwardAndTheRowBlastZeroesItems) {
    CardBoard f({"MonsterCard MonsterCard DynamiteCard", ". . .", "P . ."});
    auto* dynamite = f.As<DynamiteCard>(2, 2);
    // Forces the blast along the row that holds both monsters; a vertical one from (2, 2) would
    // miss them.
    dynamite->isVertical = false;
    dynamite->isHorizontal = true;
    dynamite->SetCount(1);
    dynamite->SetValue(3);
    for (int x : {0, 1}) f.At(x, 2)->SetValue(50);
    auto* near = f.As<MonsterCard>(1, 2);
    auto* far = f.As<MonsterCard>(0, 2);
    // PlayerMove only starts the turn, which lets the test step through it and time what happens
    // inside.
    f.gm->PlayerMove({0, 1});
    ASSERT_TRUE(f.w.StepUntil([&] { return near->Value() < 50; }));
    double first = Now(f);
    ASSERT_TRUE(f.w.StepUntil([&] { return far->Value() < 50; }));
    EXPECT_NEAR(Now(f) - first, 0.0, 0.02) << "both are hit at the blast; only the effects ripple";
    // A reference, so the conditions below read the live counter and not a copy taken before the
    // flares.
    int& flares = f.particles->blastFlares;
    ASSERT_TRUE(f.w.StepUntil([&] { return flares == 1; }));
    // The flare travels 0.17 s per cell: 1 x 0.17 for the near card, 2 x 0.17 = 0.34 for the far
    // one.
    EXPECT_NEAR(Now(f) - first, 0.17, 0.02) << "the next card flares first";
    ASSERT_TRUE(f.w.StepUntil([&] { return flares == 2; }));
    EXPECT_NEAR(Now(f) - first, 0.34, 0.02) << "then the one two cells away";
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(near->Value(), 47);
    EXPECT_EQ(far->Value(), 47);
    EXPECT_FALSE(f.OnBoard(dynamite));

    CardBoard g({"GoldCard . DynamiteCard1", ". . .", "P . ."});
    auto* keg = g.As<DynamiteCard1>(2, 2);
    keg->SetCount(1);
    // Held by pointer, because the check after the turn asks about this very card, not about
    // whatever then lies at (0, 2).
    Card* gold = g.At(0, 2);
    ASSERT_TRUE(g.Move({0, 1}));
    EXPECT_FALSE(g.OnBoard(gold)) << "zeroed, then removed at its check";
    EXPECT_FALSE(g.OnBoard(keg)) << "a spent row blast leaves the board";
}

TEST(Dynamite, ACountdownCardInTheLineGoesOffAfterItsDistanceTimesTheDelay) {
    CardBoard f({"BombCard . DynamiteCard", "MonsterCard . .", ". . .", "P . ."});
    auto* dynamite = f.As<DynamiteCard>(2, 3);
    dynamite->isVertical = false;
    dynamite->isHorizontal = true;
    dynamite->SetCount(1);
    auto* bomb = f.As<BombCard>(0, 3);
    // With 9 left the bomb cannot run out by itself in this turn, so only the dynamite can set it
    // off. The monster below it is outside the dynamite's row and can only be hurt by the bomb: 50
    // - 5 = 45.
    bomb->SetCount(9);
    bomb->SetValue(5);
    auto* monster = f.As<MonsterCard>(0, 2);
    monster->SetValue(50);
    f.gm->PlayerMove({0, 1});
    ASSERT_TRUE(f.w.StepUntil([&] { return dynamite->Exploded; }));
    double blast = Now(f);
    ASSERT_TRUE(f.w.StepUntil([&] { return monster->Value() < 50; }));
    EXPECT_NEAR(Now(f) - blast, 0.68, 0.05) << "two cells away: 2 x 0.34 s";
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(monster->Value(), 45);
}

TEST(Traps, AlwaysOneToThreeArmedSidesAndTheyTurnClockwise) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        test::CardBoardOptions options;
        options.seed = seed;
        CardBoard f({". . .", ". ThornTrapCard .", "P . ."}, options);
        int armed = f.As<ThornTrapCard>(1, 1)->ArmedSides();
        EXPECT_GE(armed, 1);
        EXPECT_LE(armed, 3);
    }
    CardBoard f({". . ThornTrapCard", ". . .", "P . ."});
    auto* trap = f.As<ThornTrapCard>(2, 2);
    // The sides are indexed 0 top, 1 right, 2 bottom, 3 left, so a clockwise quarter turn moves
    // each flag up one index and the picture to -90 degrees.
    trap->IsTrapActivatedArray = {true, false, false, false};
    ASSERT_TRUE(f.Move({0, 1}));
    EXPECT_EQ(trap->IsTrapActivatedArray, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_NEAR(trap->TrapBody->GetTransform().localEulerAngles.z, -90, 0.01);
}

TEST(Traps, ThornsHurtOnlyFromAnArmedSideAndOnlyByTheirValue) {
    for (bool armed : {true, false}) {
        CardBoard f({". . .", "ThornTrapCard . .", "P . ."});
        auto* trap = f.As<ThornTrapCard>(0, 1);
        trap->IsTrapActivatedArray = {false, false, armed, false};  // bottom faces the player
        trap->SetValue(4);
        int health = f.Player()->Value();
        ASSERT_TRUE(f.Move({0, 1}));
        EXPECT_EQ(f.Player()->Value(), armed ? health - 4 : health);
        EXPECT_FALSE(f.OnBoard(trap));
        // Touching a trap uses it up whether or not it hurts, but the player stays where he was.
        EXPECT_EQ(f.Player()->Position, (Vector2Int{0, 0}));
        EXPECT_EQ(f.Player()->cardStatusManager->InFire->TickValue[1], 0) << "thorns never burn";
    }
}

TEST(Traps, AFireTrapBurnsMonstersAndDestroysItemsOnItsArmedSides) {
    CardBoard f({". MonsterCard .", "GoldCard FireTrapCard .", ". P ."});
    auto* trap = f.As<FireTrapCard>(1, 1);
    // The player comes from below, so the bottom side, index 2, is left unarmed to show that he is
    // spared while the monster above and the gold on the left are hit.
    trap->IsTrapActivatedArray = {true, false, false, true};  // top and left, not the player's
    trap->SetValue(3);
    auto* monster = f.As<MonsterCard>(1, 2);
    monster->SetValue(20);
    Card* gold = f.At(0, 1);
    int health = f.Player()->Value();
    ASSERT_TRUE(f.Move({0, 1}));
    EXPECT_EQ(f.Player()->Value(), health);
    EXPECT_EQ(monster->Value(), 17);
    EXPECT_FALSE(f.OnBoard(gold));
    EXPECT_FALSE(f.OnBoard(trap));
}

TEST(Timer, TakingItRaisesTheTurnLimit) {
    CardBoard f({". . .", "TimerCard . .", "P . ."});
    auto* timer = f.As<TimerCard>(0, 1);
    int bonus = timer->InverseTurnValue;
    EXPECT_GE(bonus, 1);
    EXPECT_LE(bonus, 3);
    ASSERT_TRUE(f.Move({0, 1}));
    EXPECT_EQ(f.gm->bonusMaxTurnCount, bonus);
    // Unlike a trap, the timer lets the player step onto its cell as he takes it.
    EXPECT_EQ(f.Player()->Position, (Vector2Int{0, 1}));
}

}  // namespace
}  // namespace gv
