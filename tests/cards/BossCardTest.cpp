/*
 * Plays fights and turns against the boss kinds and checks the strike back, the jump to the red
 * cell, death and its drop, and what the ranger, the converters and the dragon do. Rows name cards
 * by kind, and the last row is y 0. Most tests first fix a boss's health and attack through Boss,
 * so the expected numbers do not depend on the balance, then move the player or call Behave
 * directly and compare health and positions.
 */
#include <gtest/gtest.h>

#include "CardBoard.h"
#include "cards/BombCard.h"
#include "cards/BossCard.h"
#include "cards/BossMonsterConverter.h"
#include "cards/CardStatusManager.h"
#include "cards/CardStatusUI.h"
#include "cards/GoldCard.h"
#include "cards/GoodBoxCard.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"

namespace gv {
namespace {

using test::CardBoard;

// The cell must already hold a boss. OriginValue is set along with the health because it is the
// cap for healing.
BossCard* Boss(CardBoard& f, int x, int y, int health, int attack) {
    auto* boss = f.As<BossCard>(x, y);
    boss->SetValue(health);
    boss->OriginValue = health;
    boss->weaponValue = attack;
    return boss;
}

// Attack 0 is tried as well, to show that the jump does not depend on the strike doing damage.
TEST(BossFight, ASurvivingBossStrikesBackAndJumpsToTheRedCell) {
    for (int attack : {4, 0}) {
        CardBoard f({". GoldCard .", "BossCard . .", "P . ."});
        BossCard* boss = Boss(f, 0, 1, 50, attack);
        // The target and the card on it are noted before the move, since the two cards swap cells
        // during the turn.
        Vector2Int red = boss->CardToMove;
        Card* there = f.At(red.x, red.y);
        ASSERT_NE(there, nullptr);
        int health = f.Player()->Value();
        ASSERT_TRUE(f.Move({0, 1}));
        EXPECT_EQ(f.Player()->Value(), health - attack) << "attack " << attack;
        EXPECT_EQ(boss->Position, red) << "attack " << attack;
        EXPECT_EQ(there->Position, (Vector2Int{0, 1})) << "the card there takes the boss's cell";
        EXPECT_EQ(f.Player()->Position, (Vector2Int{0, 0}));
    }
}

// The hit takes the boss from 1 to 0, yet its 3 damage still lands. Gold at (0, 1) shows that it
// died in its own cell and did not jump first.
TEST(BossFight, ABossKilledByTheHitStrikesBackAndDiesWithoutJumping) {
    CardBoard f({". . .", "BossCard . .", "P . ."});
    Boss(f, 0, 1, 1, 3);
    int health = f.Player()->Value();
    ASSERT_TRUE(f.Move({0, 1}));
    EXPECT_EQ(f.Player()->Value(), health - 3);
    EXPECT_NE(f.As<GoldCard>(0, 1), nullptr) << "the drop lies where it died";
    EXPECT_EQ(f.gm->StageOutcome(), GameManager::Outcome::Won);
    EXPECT_EQ(f.gm->tempKillCount, 0) << "bosses are not counted as kills";
}

TEST(BossDeath, TheDropIsAGoodBoxInTheEndlessClusters) {
    test::CardBoardOptions options;
    options.infinite = true;
    CardBoard f({". . .", "BossCard . .", "P . ."}, options);
    // Kills the boss without a fight, so no turn is played and only the drop is tested.
    f.At(0, 1)->SetValue(0);
    f.At(0, 1)->CheckStatus();
    ASSERT_TRUE(f.Settle());
    EXPECT_NE(f.As<GoodBoxCard>(0, 1), nullptr);
}

TEST(BossRedCell, NeverThePlayersOrABosssCell) {
    CardBoard f({"BossCard . BossCard", ". . .", "P . ."});
    // The player walks left and right along the bottom row and never hits a boss, so both stay in
    // their corners and can be looked up there each turn.
    for (int turn = 0; turn < 8; ++turn) {
        for (auto* boss : {f.As<BossCard>(0, 2), f.As<BossCard>(2, 2)}) {
            ASSERT_NE(boss, nullptr);
            boss->weaponValue = 0;
            boss->SetValue(999);
            Card* red = f.At(boss->CardToMove.x, boss->CardToMove.y);
            EXPECT_FALSE(dynamic_cast<PlayerCard*>(red));
            EXPECT_FALSE(dynamic_cast<BossCard*>(red));
        }
        ASSERT_TRUE(f.Move(turn % 2 ? Vector2Int{-1, 0} : Vector2Int{1, 0}));
    }
}

// Neither move touches the boss at (2, 2), so the loss of 4 is two shots of 2.
TEST(BossKinds, TheRangerShootsEveryTurnUntouched) {
    CardBoard f({". . BossRanger", ". . .", "P . ."});
    Boss(f, 2, 2, 50, 2);
    int health = f.Player()->Value();
    ASSERT_TRUE(f.Move({0, 1}));
    ASSERT_TRUE(f.Move({0, -1}));
    EXPECT_EQ(f.Player()->Value(), health - 4);
}

// Boss is not used here, as it would overwrite the OriginValue under test. No healing is run; the
// check is that the cap is set and equals the starting health.
TEST(BossKinds, EveryBossCapsItsHealingAtItsStartingHealth) {
    for (const char* kind :
         {"BossCard", "BossRanger", "BossBombConverter", "BossMonsterConverter", "MiniBoss"}) {
        CardBoard f({std::string(". . ") + kind, ". . .", "P . ."});
        Card* boss = f.At(2, 2);
        ASSERT_NE(boss, nullptr) << kind;
        EXPECT_GT(boss->OriginValue, 0) << kind;
        EXPECT_EQ(boss->OriginValue, boss->Value()) << kind;
    }
}

TEST(BossKinds, TheConvertersTurnACardEachTurnAndNeverJump) {
    {
        CardBoard f({". . BossBombConverter", ". . .", "P . ."});
        Boss(f, 2, 2, 50, 0);
        ASSERT_TRUE(f.Move({0, 1}));
        EXPECT_EQ(f.Count("Bomb"), 1);
    }
    {
        // Every neighbour a monster or the player: nothing changes.
        CardBoard f({". . .", "MonsterCard . .", "BossMonsterConverter P ."});
        auto* boss = Boss(f, 0, 0, 50, 0);
        f.At(0, 1)->SetValue(99);
        // Called directly, so no move or refill changes the neighbours. The count of 1 is the
        // monster that was there from the start.
        boss->Behave();
        EXPECT_EQ(f.Count("Slime"), 1);
        // An item beside it becomes a monster; the first neighbour in board order goes.
        CardBoard g({". . .", "GoldCard . .", "BossMonsterConverter GoldCard P"});
        Boss(g, 0, 0, 50, 0);
        // Both neighbours are gold, but only (0, 1) changes, so one act converts a single card.
        g.As<BossCard>(0, 0)->Behave();
        ASSERT_TRUE(g.Settle());
        EXPECT_EQ(g.At(0, 1)->CardName, "Slime");
        EXPECT_EQ(g.At(1, 0)->CardName, "Gold");
    }
    {
        // The converter beside the player survives a fight: it has no red cell and stays put
        // (its unset target would be the player's own cell).
        CardBoard f({". . .", "BossMonsterConverter . .", "P . ."});
        BossCard* boss = Boss(f, 0, 1, 50, 2);
        ASSERT_TRUE(f.Move({0, 1}));
        EXPECT_EQ(boss->Position, (Vector2Int{0, 1}));
        EXPECT_EQ(f.Player()->Position, (Vector2Int{0, 0}));
    }
}

TEST(BossKinds, TheDragonsFireballHurtsAndSetsThePlayerOnFire) {
    CardBoard f({". . .", "BossDragon . .", "P . ."});
    Boss(f, 0, 1, 50, 3);
    int health = f.Player()->Value();
    f.gm->PlayerMove({0, 1});
    // Stops on the first frame with less health, so the loss is the fireball's 3 alone, before a
    // later fire tick can add to it or move the slots.
    ASSERT_TRUE(f.w.StepUntil([&] { return f.Player()->Value() < health; }));
    EXPECT_EQ(f.Player()->Value(), health - 3);
    EXPECT_EQ(f.Player()->cardStatusManager->InFire->TickValue[1], 3);
    ASSERT_TRUE(f.Settle());
}

}  // namespace
}  // namespace gv
