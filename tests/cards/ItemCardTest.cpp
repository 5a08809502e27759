/*
 * Checks what the player gains or suffers from item cards: gold, hearts, potions, weapon cards and
 * the gold stone. Most cases place the item directly above the player, move up into it and compare
 * health, gold or weapon level with the values read before the move. Gold shows up in two places,
 * the saved total and the stage's running total, and after a take or a blow it arrives later than
 * the touch, so those cases step until the total changes.
 */
#include <gtest/gtest.h>

#include "CardBoard.h"
#include "cards/CardStatusManager.h"
#include "cards/CardStatusUI.h"
#include "cards/GoldCard.h"
#include "cards/GoldStoneCard.h"
#include "cards/HeartCard.h"
#include "cards/JewelCard.h"
#include "cards/PlayerCard.h"
#include "cards/WeaponCard.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/WeaponManager.h"

namespace gv {
namespace {

using test::CardBoard;

TEST(Gold, TakenTheCoinsCreditItOneSecondAfterTheTake) {
    CardBoard f({". . .", "GoldCard . .", "P . ."});
    Card* gold = f.At(0, 1);
    gold->SetValue(7);
    // The saved total is kept as a baseline, because the test checks the gain of 7 and not an
    // absolute amount.
    int saved = SaveDataManager::Data().Gold;
    f.gm->PlayerMove({0, 1});
    // The second is counted from the frame in which the player stands on the coin's cell, not from
    // the start of the move.
    ASSERT_TRUE(f.w.StepUntil([&] { return f.Player()->Position == Vector2Int{0, 1}; }));
    double taken = f.world().GetTime().time;
    ASSERT_TRUE(f.w.StepUntil([&] { return SaveDataManager::Data().Gold != saved; }));
    EXPECT_NEAR(f.world().GetTime().time - taken, 1.0, 0.03);
    EXPECT_EQ(SaveDataManager::Data().Gold, saved + 7);
    EXPECT_EQ(f.gm->TempGold(), 7);
}

TEST(Gold, TheRobeOfAlchemyAddsATenthRoundedAwayFromZero) {
    test::CardBoardOptions options;
    options.robe = "Robe of alchemy";
    CardBoard f({". . .", ". . .", "P . ."}, options);
    f.gm->DestroyCard({2, 2});
    Card* gold = f.generator->GenerateCardType({2, 2}, "GoldCard", 0);
    // The start values are replaced before the next frame works out the card's value. A tenth of
    // 15 is 1.5, and 16.5 rounded away from zero is 17.
    gold->HealthInitial = 15;
    gold->HealthC = 1;
    f.w.Frames(1);
    EXPECT_EQ(gold->Value(), 17);
}

TEST(Items, HeartsPotionsAndTheShieldOnThePlayer) {
    {
        CardBoard f({". . .", "HeartCard . .", "P . ."});
        int h = f.As<HeartCard>(0, 1)->HPIncreaseValue;
        PlayerCard* player = f.Player();
        int max = player->MaxHealth();
        ASSERT_EQ(player->Value(), max);
        ASSERT_TRUE(f.Move({0, 1}));
        EXPECT_EQ(player->MaxHealth(), max + h);
        EXPECT_EQ(player->Value(), max + h) << "a heart at full health raises both";
    }
    // Any starting health ends at 1, so the potion's loss depends on what the player has: 9 from
    // 10, 3 from 4.
    for (int health : {10, 4}) {
        CardBoard f({". . .", "InstantPosionPortionCard . .", "P . ."});
        f.Player()->SetValue(health);
        ASSERT_TRUE(f.Move({0, 1}));
        EXPECT_EQ(f.Player()->Value(), 1) << "from " << health;
    }
    {
        CardBoard f({". . .", "GradualPosionPortionCard . .", "P . ."});
        PlayerCard* player = f.Player();
        player->EnableDivineShield();
        ASSERT_TRUE(f.Move({0, 1}));
        CardStatusUI* poison = player->cardStatusManager->Poision;
        EXPECT_EQ(poison->TickValue[0] + poison->TickValue[1] + poison->TickValue[2] +
                      poison->TickValue[3],
                  0);
        EXPECT_FALSE(player->IsEnableDivineShield) << "the shield broke at the next redraw";
    }
}

TEST(Items, AWeaponCardGivesOneLevelForACarriedWeaponElseItsFormula) {
    test::CardBoardOptions options;
    options.balanceTurn = 10;
    CardBoard f({". . .", ". . .", "P . ."}, options);
    // Clears and refills the same cell, then runs a frame so that the card has picked its weapon
    // and level gain before the checks.
    auto deal = [&] {
        f.gm->DestroyCard({2, 2});
        auto* card =
            dynamic_cast<WeaponCard*>(f.generator->GenerateCardType({2, 2}, "WeaponCard", 0));
        f.w.Frames(1);
        return card;
    };
    WeaponCard* fresh = deal();
    ASSERT_NE(fresh->weapon, nullptr);
    EXPECT_FALSE(f.weapons->IsWeaponEquiped(fresh->weapon));
    EXPECT_EQ(fresh->IncreaseWeaponTempValue, 2) << "ceil(1 + 0.05 x 10)";
    // With three specials collected every draw levels one of them.
    f.Equip("Staff of embers");
    f.Equip("Staff of regrowth");
    f.Equip("Staff of darkness");
    WeaponCard* again = deal();
    EXPECT_TRUE(f.weapons->IsWeaponEquiped(again->weapon));
    EXPECT_EQ(again->IncreaseWeaponTempValue, 1);
    Weapon* offered = again->weapon;
    int level = offered->TempLevel;
    // The player's own position and the board's grid must agree, so both are changed. His old cell
    // is emptied and refilled, or he would stand in the grid twice.
    f.Player()->Position = {2, 1};  // the player stands below it
    f.gm->Cards.Set({2, 1}, f.Player());
    f.gm->Cards.Set({0, 0}, nullptr);
    f.gm->RefillCard(0);
    ASSERT_TRUE(f.Move({0, 1}));
    EXPECT_EQ(offered->TempLevel, level + 1);
}

TEST(GoldStone, ThreeBlowsPayThreeTimesThenItOpensIntoAJewel) {
    {
        CardBoard f({". . .", "GoldStoneCard . .", "P . ."});
        auto* stone = f.As<GoldStoneCard>(0, 1);
        int each = stone->GoldMineValue;
        for (int blow = 1; blow <= 3; ++blow) {
            ASSERT_TRUE(f.Move({0, 1}));
            // The pay for a blow may arrive after the turn ends. Waiting for each x blow proves
            // that one blow pays exactly once before the next is struck.
            ASSERT_TRUE(f.w.StepUntil([&] { return f.gm->TempGold() == each * blow; }, 120))
                << "blow " << blow;
            EXPECT_EQ(f.Player()->Position, (Vector2Int{0, 0})) << "mined in place";
        }
        EXPECT_FALSE(f.OnBoard(stone));
        EXPECT_NE(f.As<JewelCard>(0, 1), nullptr);
    }
    {
        CardBoard f({". . .", ". GoldStoneCard .", "P . ."});
        auto* stone = f.As<GoldStoneCard>(1, 1);
        int each = stone->GoldMineValue;
        // Each hit counts as one blow, and no frame runs between them, so the total below proves
        // that the pay is immediate.
        for (int blast = 0; blast < 3; ++blast) stone->DecreaseValue(5, false);
        EXPECT_EQ(f.gm->TempGold(), 3 * each) << "a blast pays at once";
        ASSERT_TRUE(f.Settle());
        EXPECT_NE(f.As<JewelCard>(1, 1), nullptr);
    }
}

}  // namespace
}  // namespace gv
