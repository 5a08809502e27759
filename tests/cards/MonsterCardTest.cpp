/*
 * Checks monsters in a fight, at death and in their own turns. Fights are started by moving the
 * player up into the monster above him; death cases skip the fight by setting the value to 0 and
 * calling CheckStatus, then look at what lies in the cell once the board settles. The healer and
 * the countdown monsters are given whole turns with the player walking on cells away from them, so
 * only their own behaviour changes them. The buff monster is driven by calling Behave directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "CardBoard.h"
#include "cards/CardStatusManager.h"
#include "cards/CardStatusUI.h"
#include "cards/GoldCard.h"
#include "cards/InstantHealingPortionCard.h"
#include "cards/MonsterBuff.h"
#include "cards/MonsterCard.h"
#include "cards/MonsterCountDwon.h"
#include "cards/MonsterDragonEgg.h"
#include "cards/MonsterHeal.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "presentation/ParticleManager.h"

namespace gv {
namespace {

using test::CardBoard;

TEST(MonsterFight, ADyingMonsterStillStrikesBackThenIsCountedOnceAndDropsItsCard) {
    CardBoard f({". . .", "MonsterCard . .", "P . ."});
    auto* monster = f.As<MonsterCard>(0, 1);
    PlayerCard* player = f.Player();
    int health = player->Value();
    // One point of health makes the first blow deadly, while an attack of 3 makes the strike back
    // easy to recognise in the player's loss.
    monster->SetValue(1);
    monster->weaponValue = 3;
    f.gm->PlayerMove({0, 1});
    // The attack sequence holds the turn from its first frame.
    f.w.Frames(1);
    EXPECT_TRUE(f.particles->PlayWeaponAnimation);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(player->Value(), health - 3) << "the dead monster's blow still lands";
    EXPECT_EQ(f.gm->tempKillCount, 1) << "checked at its turn and again in the status pass";
    // The drop is looked up by cell, since the monster has been replaced. Which of the two cards
    // appears depends on the draw, so either is accepted.
    Card* drop = f.At(0, 1);
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(dynamic_cast<GoldCard*>(drop) || dynamic_cast<InstantHealingPortionCard*>(drop));
    EXPECT_EQ(player->Position, (Vector2Int{0, 0})) << "a fight never moves the player";
}

// The strike back reads as the cause of the player's loss: the card lunges first, and the
// health drops only once its picture is out towards the player.
TEST(MonsterFight, TheStrikeBackLandsAsTheLungeReachesThePlayer) {
    for (const char* kind : {"MonsterCard", "BossCard"}) {
        SCOPED_TRACE(kind);
        CardBoard f({". . .", std::string(kind) + " . .", "P . ."});
        Card* striker = f.At(0, 1);
        PlayerCard* player = f.Player();
        const int health = player->Value();
        striker->SetValue(50);  // it survives the blow
        // The lunge moves the picture inside the card and not the card itself, so this is the
        // transform to watch. The player stands below, which makes a lunge a negative y.
        Transform& picture = striker->ImageCharactor->Owner().GetTransform();
        f.gm->PlayerMove({0, 1});
        float lungeAtHit = 0;
        bool lunged = false;
        // Steps one frame at a time and stops in the frame where health drops, so the last offset
        // stored is the one at the moment of the hit. The limit of 600 frames ends the loop if no
        // blow lands.
        for (int frame = 0; frame < 600 && player->Value() == health; ++frame) {
            f.w.Frames(1);
            lunged = lunged || picture.localPosition.y < -1;
            lungeAtHit = -picture.localPosition.y;
        }
        ASSERT_LT(player->Value(), health) << "the blow lands";
        EXPECT_TRUE(lunged) << "the card moved before the blow landed";
        EXPECT_GT(lungeAtHit, 60) << "the health drops with the picture out towards the player";
        ASSERT_TRUE(f.Settle());
        EXPECT_EQ(picture.localPosition.y, 0) << "and the picture comes back";
    }
}

TEST(MonsterFight, NoStrikeBackWithoutAttack) {
    // The fight takes another path with animations off, and the rule must hold on both.
    for (bool animations : {true, false}) {
        test::CardBoardOptions options;
        options.playAnimation = animations;
        CardBoard f({". . .", "MonsterCard . .", "P . ."}, options);
        auto* monster = f.As<MonsterCard>(0, 1);
        monster->SetValue(50);
        monster->weaponValue = 0;
        int health = f.Player()->Value();
        ASSERT_TRUE(f.Move({0, 1}));
        EXPECT_EQ(f.Player()->Value(), health);
        // Proves that the fight took place: without this, an unchanged player could also mean that
        // nobody struck.
        EXPECT_EQ(monster->Value(), 50 - f.Player()->GetMaximumDamage())
            << "fights run with animations " << (animations ? "on" : "off");
    }
}

TEST(MonsterDrops, PlainMonstersDropGoldMostlyAndTutorialMonstersTheirCard) {
    std::map<std::string, int> drops;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        test::CardBoardOptions options;
        options.seed = seed;
        CardBoard f({". . .", "MonsterCard . .", "P . ."}, options);
        // A value of 0 followed by CheckStatus kills the monster without a fight, so the player's
        // attack plays no part in the drop.
        f.At(0, 1)->SetValue(0);
        f.At(0, 1)->CheckStatus();
        ASSERT_TRUE(f.Settle());
        // Whatever is not gold is counted as a potion, so the two counts add up to the 40 seeds.
        drops[dynamic_cast<GoldCard*>(f.At(0, 1)) ? "gold" : "potion"] += 1;
    }
    EXPECT_GT(drops["gold"], drops["potion"]);
    EXPECT_GT(drops["potion"], 0);

    CardBoard f({". . .", "MonsterCard MonsterCard .", "P . ."});
    // These flags override the random drop. Two monsters with different flags on one board also
    // show that each cell gets its own card.
    f.As<MonsterCard>(0, 1)->SpwanMagicBoxOnDestroy = true;
    f.As<MonsterCard>(1, 1)->SpwanGradualHealingPortionOnDestroy = true;
    for (int x : {0, 1}) {
        f.At(x, 1)->SetValue(0);
        f.At(x, 1)->CheckStatus();
    }
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.At(0, 1)->CardName, "Magic Box");
    EXPECT_EQ(f.At(1, 1)->CardName, "Soothing Potion");
    EXPECT_EQ(f.At(1, 1)->HealthInitial, 4) << "the tutorial potion heals 2 more per tick";
}

TEST(MonsterVariants, DeathsReplacedByTheirCardAreNotKills) {
    const std::pair<const char*, const char*> cases[] = {
        {"MonsterBomb", "Bomb"},          {"MonsterCardBigBrother", "Small Brother"},
        {"MonsterDynamaite", "Dynamite"}, {"MonsterPoisonPotion", "Venom Potion"},
        {"MonsterBox", "Heart"},
    };
    // The same board and the same death for each kind; the replacement is recognised by its shown
    // name, and the kill count must stay at 0.
    for (auto [kind, drop] : cases) {
        CardBoard f({". . .", std::string(kind) + " . .", "P . ."});
        f.At(0, 1)->SetValue(0);
        f.At(0, 1)->CheckStatus();
        ASSERT_TRUE(f.Settle()) << kind;
        EXPECT_EQ(f.At(0, 1)->CardName, drop) << kind;
        EXPECT_EQ(f.gm->tempKillCount, 0) << kind;
    }
}

TEST(MonsterVariants, TheBuffMonsterGrowsUntilNearTwiceItsStartAttack) {
    CardBoard f({". . .", "MonsterBuff . .", "P . ."});
    auto* buff = f.As<MonsterBuff>(0, 1);
    buff->SetValue(1000);
    buff->OriginValue = 100;  // a grant of 3 per turn
    // The limit is twice this start value, 20. A permanent bonus of 8 gives an attack of 10 + 8 =
    // 18, still low enough for a grant.
    buff->StartWeaponValue = 10;
    buff->weaponValue = 10;
    CardStatusManager* status = buff->cardStatusManager;
    status->PermnIncreaseAttack(0);
    // 18 + ceil(1) = 19 < 20 still grants; 19 + 1 = 20 does not.
    status->PermnIncreaseAttack(8);
    status->TempIncreaseAttack(0);
    int before = status->IncreaseAttack->TickValue[3];
    buff->Behave();
    EXPECT_EQ(status->IncreaseAttack->TickValue[3], before + 3);
    // This call sets the bonus to 9 and does not add to the 8: the attack is 10 + 9 = 19, the
    // first value at which the monster stops.
    status->PermnIncreaseAttack(9);
    int held = status->IncreaseAttack->TickValue[3];
    buff->Behave();
    EXPECT_EQ(status->IncreaseAttack->TickValue[3], held);
}

TEST(MonsterVariants, TheHealingMonsterNeverHealsAboveItsStartingHealth) {
    // The player steps up and down the left column; the healer's corner never moves.
    CardBoard f({". . MonsterHeal", ". . .", "P . ."});
    auto* healer = f.As<MonsterHeal>(2, 2);
    healer->OriginValue = 100;  // heals ceil(3) = 3 a turn
    healer->SetValue(100);
    // Up, down, up: the player ends one row higher, so the second loop runs between rows 1 and 2
    // of the same column.
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(f.Move(turn % 2 ? Vector2Int{0, -1} : Vector2Int{0, 1}));
    EXPECT_EQ(healer->Value(), 100) << "at full health it stays at its starting health";
    // The first turn gives 98, the second would give 101 and is cut to 100, and the third must
    // leave it there.
    healer->SetValue(95);
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(f.Move(turn % 2 ? Vector2Int{0, -1} : Vector2Int{0, 1}));
    EXPECT_EQ(healer->Value(), 100) << "95 + 3 + 3 stops at 100";
}

TEST(CountdownMonsters, TheEggHatchesInTheFifthTurnAndAPlainOneOnlyCounts) {
    CardBoard f({"MonsterDragonEgg . .", ". . MonsterCountDwon", "P . ."});
    auto* plain = f.As<MonsterCountDwon>(2, 1);
    Card* egg = f.At(0, 2);
    for (int turn = 1; turn <= 4; ++turn) {
        // Right on odd turns, left on even ones: the player stays in the bottom row and touches
        // neither the egg at (0, 2) nor the plain monster at (2, 1).
        ASSERT_TRUE(f.Move(turn % 2 ? Vector2Int{1, 0} : Vector2Int{-1, 0}));
        ASSERT_TRUE(f.OnBoard(egg)) << "turn " << turn;
    }
    ASSERT_TRUE(f.Move({1, 0}));
    EXPECT_FALSE(f.OnBoard(egg));
    EXPECT_EQ(f.Count("Dragon Whelp"), 1);
    EXPECT_TRUE(f.OnBoard(plain)) << "a plain countdown monster only keeps counting";
    EXPECT_LE(plain->Countdown, 0);
}

}  // namespace
}  // namespace gv
