/*
 * Checks the player's card: damage and the shield, the danger mark, swipe and key input, robe
 * immunities and the regrowth staff. Health and shield cases call the card's methods directly on a
 * quiet board, so no turn interferes. Swipes go through the card's own mouse methods, while keys
 * are pushed into the world's input and take effect as frames run. Both kinds of input are judged
 * by the player's position or the turn count.
 */
#include <gtest/gtest.h>

#include "CardBoard.h"
#include "cards/CardStatusManager.h"
#include "cards/CardStatusUI.h"
#include "cards/PlayerCard.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "presentation/CardParticleManager.h"
#include "progression/PlayerStatManager.h"

namespace gv {
namespace {

using test::CardBoard;

// Popups opened by hits that took health; the tests use it to tell a real loss from a mere flash.
int OpenPopups(CardBoard& f) {
    return f.Player()->popupCount;
}

TEST(PlayerDamage, ZeroFlashesOnlyAndTheShieldTakesAHitAndTheBadStatuses) {
    CardBoard f({". . .", ". . .", "P . ."});
    PlayerCard* player = f.Player();
    int health = player->Value();
    player->EnableDivineShield();
    player->DecreaseValue(0, true);
    EXPECT_EQ(player->Value(), health);
    EXPECT_EQ(OpenPopups(f), 0);
    EXPECT_TRUE(player->IsEnableDivineShield) << "a zero hit leaves the shield up";

    player->cardStatusManager->SetDecreaseAttack(2);
    // Lowers the shield by hand so that the poison is set on an unprotected player; the shield
    // raised next then covers a status he already has.
    player->IsEnableDivineShield = false;
    player->cardStatusManager->SetPoision(3);
    player->EnableDivineShield();
    player->DecreaseValue(5, true);
    EXPECT_EQ(player->Value(), health);
    CardStatusUI* poison = player->cardStatusManager->Poision;
    EXPECT_EQ(poison->TickValue[1] + poison->TickValue[2] + poison->TickValue[3], 0);
    EXPECT_EQ(player->cardStatusManager->DecreaseAttack->TickValue[0], 0);
    // The absorbed hit leaves the flag up until a redraw. The next hit of 5 therefore lands, and
    // its popup is the only one so far.
    player->VisualUpdate();
    EXPECT_FALSE(player->IsEnableDivineShield) << "gone after the redraw that follows";

    player->DecreaseValue(5, true);
    EXPECT_EQ(player->Value(), health - 5);
    EXPECT_EQ(OpenPopups(f), 1);
}

TEST(PlayerHealth, DangerAtSixtyPercentAndPoisonNeverKills) {
    CardBoard f({". . .", ". . .", "P . ."});
    PlayerCard* player = f.Player();
    // Rounds the maximum up to a multiple of 5. A maximum of 12 gives (5 - 2) % 5 = 3, so 15, and
    // one of 15 gives 0. With 15 the edge is exact: 9 is danger, 10 is not.
    f.stats->TempMaxHealth += (5 - player->MaxHealth() % 5) % 5;  // a whole 60 %
    int max = player->MaxHealth();
    player->SetValue(max * 3 / 5);
    EXPECT_TRUE(f.gm->IsPlayerDanger());
    player->SetValue(max * 3 / 5 + 1);
    EXPECT_FALSE(f.gm->IsPlayerDanger());
    player->SetValue(5);
    player->Poison(9);
    // Poison stops at 1, although 5 - 9 is below 0. A plain injury has no such floor: 1 - 3 = -2.
    EXPECT_EQ(player->Value(), 1);
    player->Injure(3);
    EXPECT_EQ(player->Value(), -2) << "health is not clamped at 0";
}

TEST(PlayerSwipe, LongerThanTwoUnitsAfterTheTutorial) {
    // Pointer points are logical screen pixels (y down); the camera shows 100 of them per unit.
    struct Case {
        Vector2 from, to;
        bool tutorialCleared;
        Vector2Int expected;
    };
    const Case cases[] = {
        {{360, 640}, {560, 640}, true, {0, 0}},   // exactly 2 units: nothing
        {{360, 640}, {660, 340}, true, {0, 1}},   // diagonal: vertical, up the screen
        {{360, 640}, {860, 540}, true, {1, 0}},   // mostly right
        {{360, 640}, {860, 540}, false, {0, 0}},  // before the tutorial is cleared
    };
    for (const Case& c : cases) {
        test::CardBoardOptions options;
        options.tutorialCleared = c.tutorialCleared;
        CardBoard f({". . .", ". . .", "P . ."}, options);
        // The view is 2 x 6.4 = 12.8 units high, which over 1280 logical pixels gives the 100
        // pixels per unit that the cases count on.
        f.world().CreateObject("Main Camera").AddComponent<Camera>().orthographicSize = 6.4f;
        f.Player()->MouseDown(c.from);
        f.Player()->MouseUp(c.to);
        ASSERT_TRUE(f.Settle());
        EXPECT_EQ(f.Player()->Position, c.expected) << c.to.x << "," << c.to.y;
    }
}

TEST(PlayerKeys, AHeldArrowMovesOncePerFinishedTurn) {
    CardBoard f({". . .", ". . .", "P . ."});
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.key = Key::Up;
    f.world().PushInput(down);
    // The first move raises the turn count to 2, so this stops while that turn is still running
    // and the key is still held.
    ASSERT_TRUE(f.w.StepUntil([&] { return f.gm->turnCount == 2; }));
    f.w.Frames(5);
    EXPECT_EQ(f.gm->turnCount, 2) << "refused while the turn still runs";
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    f.world().PushInput(up);
    ASSERT_TRUE(f.Settle());
    EXPECT_GE(f.gm->turnCount, 2);
    // How many moves fit in before the release depends on timing, so only the lower bound and the
    // column are checked.
    EXPECT_EQ(f.Player()->Position.x, 0);
}

TEST(PlayerKeys, AKeyPressedAndReleasedWithinOneFrameIsOneMove) {
    CardBoard f({". . .", ". . .", "P . ."});
    // Both events are queued before any frame runs, so a check of the held state alone would miss
    // the key.
    for (InputEvent::Kind kind : {InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp})
        f.world().PushInput({kind, Key::Right, 0, {}});
    ASSERT_TRUE(f.w.StepUntil([&] { return f.gm->turnCount == 2; }, 30)) << "the tap moved";
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.gm->turnCount, 2) << "one move, not a held key";
    EXPECT_EQ(f.Player()->Position, (Vector2Int{1, 0}));
}

TEST(PlayerRobes, ImmunitiesComeFromTheRobeWornForTheStage) {
    // In each pair the first flag is immunity to poison, the second immunity to fire.
    const std::pair<const char*, std::pair<bool, bool>> cases[] = {
        {"Toxicproof Robe", {true, false}},
        {"Fireproof Robe", {false, true}},
        {"Apprentice Robe", {false, false}},
    };
    for (auto [robe, immune] : cases) {
        test::CardBoardOptions options;
        options.robe = robe;
        CardBoard f({". . .", ". . .", "P . ."}, options);
        EXPECT_EQ(f.Player()->IsPoisionImmune, immune.first) << robe;
        EXPECT_EQ(f.Player()->IsFireImmune, immune.second) << robe;
    }
}

TEST(PlayerStaffs, RegrowthFiresOnTheFirstTurnAndEveryFourthAfter) {
    test::CardBoardOptions options;
    options.specials = {"Staff of regrowth"};
    CardBoard f({". . .", ". . .", "P . ."}, options);
    std::vector<int> fired;
    auto* effects = f.Player()->GetComponent<CardParticleManager>();
    for (int turn = 1; turn <= 9; ++turn) {
        // Comparing the effect count before and after the move shows in which turns the staff
        // fired: 1, 1 + 4 and 1 + 8.
        int before = effects->Count("Nature");
        ASSERT_TRUE(f.Move(turn % 2 ? Vector2Int{0, 1} : Vector2Int{0, -1}));
        if (effects->Count("Nature") > before) fired.push_back(turn);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 5, 9}));
}

}  // namespace
}  // namespace gv
