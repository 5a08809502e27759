/*
 * Plays turns on small boards and checks which moves are accepted, in what order cards act, how a
 * stage ends, and what the counter, danger pictures, currencies and per-frame work show. Each test
 * builds a BoardFixture from three rows of text, drives it through moves, fields or key events,
 * and lets frames pass where an effect needs time. The last row is y 0, so a P at its start stands
 * on (0, 0). Results are read from the GameManager, the board and the save data, and the order of
 * acting from the TurnJournal.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/BoardFixture.h"
#include "board/RulesHooks.h"
#include "cards/CardStatusManager.h"
#include "cards/CardStatusUI.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"

namespace gv {
namespace {

using test::BoardFixture;
using test::TurnJournal;

// Takes the number after the colon, so "C02:57" gives 57.
int FrameOf(const std::string& line) {
    return std::stoi(line.substr(line.find(':') + 1));
}

// A move is an offset from the player's cell. From (0, 0), {0, 2} stays on the board but is too
// long, while {-1, 0} is a single step that leaves it, so both halves of the rule are tried.
TEST(MoveGate, RefusesEverythingButOneStepOntoTheBoard) {
    struct Case {
        const char* what;
        Vector2Int move;
    };
    const Case cases[] = {{"diagonal neighbour", {1, 1}},
                          {"two cells away", {0, 2}},
                          {"the player itself", {0, 0}},
                          {"off the left edge", {-1, 0}},
                          {"off the bottom edge", {0, -1}}};
    // Each case gets a fresh board, so a move accepted by mistake cannot spoil the cases after it.
    for (const Case& c : cases) {
        BoardFixture f({"M . B", ". . .", "P . ."});
        auto before = f.Layout();
        f.gm->PlayerMove(c.move);
        f.Settle();
        EXPECT_EQ(f.gm->turnCount, 1) << c.what;
        EXPECT_EQ(f.Layout(), before) << c.what;
        EXPECT_TRUE(TurnJournal::Get().lines.empty()) << c.what;
    }
}

// The move follows the removal with no frame between them, so the target cell is still empty.
// CardBehaveDone staying true shows that no turn was begun.
TEST(MoveGate, AMoveOntoAnEmptyCellIsNoTurn) {
    BoardFixture f({". . B", ". . .", "P . ."});
    f.gm->DestroyCard({0, 1});
    f.gm->PlayerMove({0, 1});
    EXPECT_TRUE(f.gm->CardBehaveDone);
    EXPECT_EQ(f.gm->turnCount, 1);
}

// Stops in the gap where the cards have acted but the end-of-stage check is still pending. The
// count then ends at 2, from the first move alone; an accepted second move would make it 3.
TEST(MoveGate, RefusesAMoveWhileTheEndOfStageDecisionStillWaits) {
    BoardFixture f({". . B", ". . .", "P . ."});
    f.gm->PlayerMove({0, 1});
    ASSERT_TRUE(f.w.StepUntil([&] { return f.gm->CardBehaveDone && f.gm->IsCheckGameEnd; }));
    // With the animation gate out of the way, only the pending check is left to refuse the move.
    f.gate->SetAnimationEnd();  // even with the gate forced open
    f.gm->PlayerMove({0, 1});
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.gm->turnCount, 2);
}

// The two states act differently. A stage that is not running refuses the move, so CardBehaveDone
// stays true. An open choice lets the turn begin but holds it, so the flag is still false after
// 120 frames and the turn finishes once the choice is closed.
TEST(MoveGate, RefusesWhileAStageIsNotRunningOrAChoiceIsOpen) {
    BoardFixture f({". . B", ". . .", "P . ."});
    f.gm->IsGameStart = false;
    f.gm->PlayerMove({0, 1});
    EXPECT_TRUE(f.gm->CardBehaveDone);
    f.gm->IsGameStart = true;
    f.gm->PickingMagic = true;
    f.gm->PlayerMove({0, 1});
    f.w.Frames(120);
    EXPECT_FALSE(f.gm->CardBehaveDone) << "the turn waits for the open choice";
    f.gm->PickingMagic = false;
    EXPECT_TRUE(f.Settle());
}

// The player attacks the monster above it and stays in place, so no card shifts and the three
// letters keep their starting cells. Health 5 lets the monster survive the hit and still act.
TEST(TurnSequence, CountdownsActAndFinishBeforeBossesThenEveryoneElse) {
    BoardFixture f({"C . B", "M . .", "P . ."});
    f.At(0, 1)->SetValue(5);
    ASSERT_TRUE(f.MoveAndSettle({0, 1}));
    std::vector<std::string> lines;
    // Plain cards also write lines, starting with '.', and are left out so that the indexes below
    // hold only the countdown, the boss and the monster.
    for (const auto& l : TurnJournal::Get().lines)
        if (l[0] != '.') lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 3), "C02");
    EXPECT_EQ(lines[1].substr(0, 3), "B22");
    EXPECT_EQ(lines[2].substr(0, 3), "M01");
    // The countdown's shiver (0.3 s) plays out before the bosses act.
    EXPECT_GE(FrameOf(lines[1]) - FrameOf(lines[0]), 18);
    // The same frame for both means there is no wait between the boss pass and the last pass,
    // unlike the 18 frames (0.3 s at 60 a second) after the countdown.
    EXPECT_EQ(FrameOf(lines[2]), FrameOf(lines[1]));
    EXPECT_EQ(f.At(0, 1)->Value(), 4) << "the player's hit landed once";
}

// The spawner at (0, 2) acts before (2, 2) is reached in board order. The new card can only write
// "L22" if the pass looks up each cell as it gets there instead of working from a list made at its
// start.
TEST(TurnSequence, ACardMadeLaterInBoardOrderDuringAPassActsInThatPass) {
    BoardFixture f({"S . .", ". . B", "P . ."});
    ASSERT_TRUE(f.MoveAndSettle({1, 0}));
    const auto& lines = TurnJournal::Get().lines;
    std::vector<std::string> who;
    for (const auto& l : lines) who.push_back(l.substr(0, 3));
    EXPECT_NE(std::find(who.begin(), who.end(), "L22"), who.end());
}

// Both cards get the same poison and the player steps onto a plain card, so neither is hit. One
// tick moves the slots down by one and clears the last: {0, 2, 2, 2} becomes {2, 2, 2, 0}. The
// countdown keeps the first form.
TEST(TurnSequence, CountdownStatusEffectsDoNotTickButMonstersDo) {
    BoardFixture f({"C . B", "M . .", ". P ."});
    f.At(0, 2)->cardStatusManager->SetPoision(2);
    f.At(0, 1)->SetValue(9);
    f.At(0, 1)->cardStatusManager->SetPoision(2);
    ASSERT_TRUE(f.MoveAndSettle({1, 0}));
    using Slots = std::array<int, 4>;
    EXPECT_EQ(f.At(0, 2)->cardStatusManager->Poision->TickValue, (Slots{0, 2, 2, 2}));
    EXPECT_EQ(f.At(0, 1)->cardStatusManager->Poision->TickValue, (Slots{2, 2, 2, 0}));
}

// With the player at zero the stage is already lost, so the result depends on which test runs
// first. The player's hit takes 1 from the boss: 1 becomes 0 and wins, 5 becomes 4 and loses.
TEST(EndOfStage, TheBossTestComesFirst) {
    struct Case {
        int bossValue;
        GameManager::Outcome expected;
    };
    // The player is already down: a boss killed this turn still wins the stage.
    for (Case c : {Case{1, GameManager::Outcome::Won}, Case{5, GameManager::Outcome::Lost}}) {
        BoardFixture f({". . .", ". . .", "P B ."});
        f.At(1, 0)->SetValue(c.bossValue);
        f.At(0, 0)->SetValue(0);
        ASSERT_TRUE(f.MoveAndSettle({1, 0}));
        EXPECT_EQ(f.gm->StageOutcome(), c.expected) << c.bossValue;
        EXPECT_FALSE(f.gm->IsGameStart);
    }
}

// Health 1 makes the single hit fatal, so a boss found on the board afterwards must be a new one.
TEST(EndOfStage, InfiniteClusterSpawnsANewBossInsteadOfWinning) {
    BoardFixture f({". . .", ". . .", "P B ."}, {.infinite = true});
    f.At(1, 0)->SetValue(1);
    ASSERT_TRUE(f.MoveAndSettle({1, 0}));
    EXPECT_EQ(f.gm->StageOutcome(), GameManager::Outcome::None);
    EXPECT_TRUE(f.gm->CheckHasBossCard());
}

// Walks the player up and down over plain cards so every turn is an ordinary one.
void Walk(BoardFixture& f, int moves) {
    for (int i = 0; i < moves; ++i) {
        // Steps between (0, 0) and (0, 1) only, which keeps the player away from the boss at (2,
        // 2). A failed assertion here leaves Walk, not the test that called it.
        Vector2Int move = f.gm->PlayerPosition().y == 0 ? Vector2Int{0, 1} : Vector2Int{0, -1};
        ASSERT_TRUE(f.MoveAndSettle(move)) << "move " << i + 1;
    }
}

// The count starts at 1, so 15 moves bring it to 16 and the 16th move to 17. Two more give 19,
// with the stage still open, and the next gives 20, which equals the limit and loses.
TEST(TurnCounter, WarnsFromFiveTurnsLeftAndEndsTheStageAtTheLimit) {
    BoardFixture f({". . B", ". . .", "P . ."}, {.maxTurnCount = 20});
    EXPECT_EQ(f.gm->textCurrentTurnCount->text, "1");
    EXPECT_EQ(f.gm->textMaxTurnCount->text, "/20");
    Walk(f, 15);
    EXPECT_EQ(f.gm->turnCount, 16);
    EXPECT_EQ(f.gm->textCurrentTurnCount->text, "16");
    EXPECT_EQ(f.gm->textCurrentTurnCount->color, (Color{0.6603774f, 0, 0, 1}));
    EXPECT_EQ(f.gm->ImageTurnCountDanger->color.a, 0.0f) << "no flash before the 16th move";
    // Calls PlayerMove directly, since MoveAndSettle would return only after the turn and the
    // flash has to be caught two frames in.
    f.gm->PlayerMove({0, f.gm->PlayerPosition().y == 0 ? 1 : -1});
    f.w.Frames(2);
    EXPECT_GT(f.gm->ImageTurnCountDanger->color.a, 0.0f) << "the 16th move flashes";
    ASSERT_TRUE(f.Settle());
    Walk(f, 2);
    EXPECT_EQ(f.gm->StageOutcome(), GameManager::Outcome::None);
    Walk(f, 1);
    EXPECT_EQ(f.gm->turnCount, 20);
    EXPECT_EQ(f.gm->StageOutcome(), GameManager::Outcome::Lost);
}

// At count 16 with a limit of 20, four turns are left. The -3 uses up three of them and the -1 the
// last, and the stage is lost without a move or a frame in between.
TEST(TurnCounter, InverseTurnCountBelowTheCountEndsTheStageAtOnce) {
    BoardFixture f({". . B", ". . .", "P . ."}, {.maxTurnCount = 20});
    f.gm->turnCount = 16;
    f.gm->InverseTurnCount(-3);
    EXPECT_EQ(f.gm->StageOutcome(), GameManager::Outcome::None);
    f.gm->InverseTurnCount(-1);
    EXPECT_EQ(f.gm->StageOutcome(), GameManager::Outcome::Lost);
}

// Both boards have a starting balance of 4 and a count of 3. The normal cluster gives 7, which is
// 4 + 3, and the infinite one 10, which is 4 + 2 * 3.
TEST(TurnCounter, DifficultyTurnAndTextsOfNormalAndInfiniteClusters) {
    BoardFixture normal({". . B", ". . .", "P . ."}, {.balanceTurn = 4});
    normal.gm->turnCount = 3;
    // The count was set directly, so the texts have to be written again before they are read.
    normal.gm->SetTextTurnCount();
    EXPECT_EQ(normal.gm->GetBalanceTurn(), 7);
    EXPECT_EQ(normal.gm->TextBalanceTurn->text, "7");

    BoardFixture endless({". . B", ". . .", "P . ."}, {.balanceTurn = 4, .infinite = true});
    endless.gm->turnCount = 3;
    endless.gm->SetTextTurnCount();
    EXPECT_EQ(endless.gm->GetBalanceTurn(), 10);
    EXPECT_EQ(endless.gm->TextBalanceTurn->text, "10");
    EXPECT_EQ(endless.gm->textCurrentTurnCount->text, "3");
    EXPECT_FALSE(endless.gm->textMaxTurnCount->Owner().ActiveSelf()) << "no limit shown";
}

// Health 9 of 20 is a ratio of 0.45, which lights the first two pairs, pictures 0 to 3, at alpha
// 0.6. They are lit with no frame passing, while going dark is given 70 frames, a little over a
// second.
TEST(DangerDisplay, LightsThePairsWhoseThresholdTheHealthHasFallenTo) {
    BoardFixture f({". . B", ". . .", "P . ."});
    // Fixes the maximum at 20 so that the ratio does not depend on the player's real maximum.
    RulesHooks::Get().playerMaxHealth = [] { return 20; };
    f.gm->playerCard->SetValue(9);  // 0.45 of the maximum
    f.gm->SetPlayerIsDanger();
    for (size_t i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(f.gm->ImagesDanger[i]->color.a, i < 4 ? 0.6f : 0.0f) << i;
    f.gm->SetPlayerIsNotDanger();
    f.w.Frames(70);
    for (size_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(f.gm->ImagesDanger[i]->color.a, 0.0f) << i;
}

// Gold is added by two calls of 5, yet each total reads 5 and not 10, so no total is fed by both
// calls. Callers have to make both for a pickup to count everywhere.
TEST(Currencies, PickupsCountForTheStageTheRunAndTheRecord) {
    BoardFixture f({". . B", ". . .", "P . ."});
    f.gm->IncreaseTempGold(5);
    f.gm->IncreasePlayerGold(5);
    f.gm->IncreaseTempEnchant(2);
    f.gm->IncreasePlayerEnchant(2);
    EXPECT_EQ(f.gm->TempGold(), 5);
    EXPECT_EQ(f.balance->DungeonGold, 5);
    EXPECT_EQ(SaveDataManager::Data().Gold, 5);
    EXPECT_EQ(SaveDataManager::Data().AccumulateGold, 5);
    EXPECT_EQ(f.balance->DungeonEnchant, 2);
    EXPECT_EQ(SaveDataManager::Data().Enchant, 2);
}

// The look depends on the seed, so 39 seeds are tried and each board is checked against the row
// for its index. The last check makes sure that all three rows were really used.
TEST(Creation, EachLookOfTheMiniBossBringsItsConstants) {
    struct Look {
        float healthInitial, healthC, weaponInitial, weaponC;
    };
    const Look looks[] = {
        {15.5f, 0.62f, 2.5f, 0.1f}, {14.5f, 0.58f, 3, 0.12f}, {18.5f, 0.74f, 2.25f, 0.09f}};
    bool seen[3] = {};
    for (uint64_t seed = 1; seed < 40; ++seed) {
        BoardFixture f({". . B", ". . .", "P . ."}, {.seed = seed});
        int i = f.gm->SpriteMiniBossIndex;
        // Must stop the test on a bad index, because the index is used on both arrays right after.
        ASSERT_TRUE(i >= 0 && i < 3);
        seen[i] = true;
        EXPECT_EQ(f.gm->MiniBossHealthInitial, looks[i].healthInitial);
        EXPECT_EQ(f.gm->MiniBossHealthC, looks[i].healthC);
        EXPECT_EQ(f.gm->MiniBossWeaponInitial, looks[i].weaponInitial);
        EXPECT_EQ(f.gm->MiniBossWeaponC, looks[i].weaponC);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(Creation, ASecondControllerGoesAwayAndTheStageTextIsWritten) {
    BoardFixture f({". . B", ". . .", "P . ."});
    // Only the id is kept, since the second object is gone within a frame and a pointer to it
    // would dangle.
    uint64_t second = f.world().GetResources().Instantiate("Prefabs/InGame/GameManager")->Id();
    f.w.Frames(1);
    EXPECT_EQ(GameManager::Instance(), f.gm);
    EXPECT_EQ(f.world().FindById(second), nullptr);
    EXPECT_EQ(f.gm->TextStageInfo->text, "Test 1/1");
}

// A shake of 0.5 s lasts 30 frames at 60 a second. After 2 frames the camera is off its rest
// position by at most shakeAmount, with a small allowance for rounding; after 32 it is back
// exactly.
TEST(PerFrame, ShakeMovesTheCameraForItsTime) {
    BoardFixture f({". . B", ". . .", "P . ."});
    Transform& camera = f.gm->Camera->GetTransform();
    Vector3 rest = camera.localPosition;
    f.gm->Shake(0.5f);
    f.w.Frames(2);
    EXPECT_NE(camera.localPosition, rest);
    EXPECT_LE((camera.localPosition - rest).Magnitude(), f.gm->shakeAmount + 1e-4f);
    f.w.Frames(30);
    EXPECT_EQ(camera.localPosition, rest);
    EXPECT_EQ(f.gm->shakeDuration, 0.0f);
}

TEST(PerFrame, TheDeveloperTextsShowOnlyWithTheDeveloperSettingAndFollowTheGate) {
    {
        BoardFixture f({". . B", ". . .", "P . ."});
        f.w.Frames(1);
        EXPECT_FALSE(f.gm->TextFPS->Owner().ActiveInHierarchy());
        EXPECT_FALSE(f.gm->TextMovable->Owner().ActiveInHierarchy());
    }
    // The variable has to be set before the board is built and is cleared straight after, so that
    // later tests do not run with developer keys on.
    setenv("GLOOMVAULT_DEVELOPER_KEYS", "1", 1);
    BoardFixture f({". . B", ". . .", "P . ."});
    unsetenv("GLOOMVAULT_DEVELOPER_KEYS");
    ASSERT_TRUE(f.gm->TextFPS->Owner().ActiveInHierarchy());
    // Changes the started count, so the text must follow the gate's current numbers to match.
    f.gate->IncreaseStart();
    f.w.Frames(1);
    EXPECT_EQ(f.gm->TextMovable->text, std::to_string(f.gate->AnimationStarted) + "/" +
                                           std::to_string(f.gate->AnimationEnded));
    EXPECT_EQ(f.gm->TextFPS->text, "FPS:60");
}

// B brings the danger pictures to full alpha, A fades them out again and P wins the stage. Each
// fade gets 70 frames to finish before its exact end value is compared.
TEST(PerFrame, DeveloperKeysFadeTheDangerPicturesAndWinTheStage) {
    BoardFixture f({". . B", ". . .", "P . ."});
    f.gm->developerKeys = true;
    auto press = [&](Key key) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = key;
        f.world().PushInput(e);
    };
    press(Key::B);
    f.w.Frames(70);
    EXPECT_FLOAT_EQ(f.gm->ImagesDanger[9]->color.a, 1.0f);
    press(Key::A);
    f.w.Frames(70);
    EXPECT_FLOAT_EQ(f.gm->ImagesDanger[9]->color.a, 0.0f);
    press(Key::P);
    f.w.Frames(1);
    EXPECT_EQ(f.gm->StageOutcome(), GameManager::Outcome::Won);
}

// The same P that wins with developer keys on must do nothing here, while D moves the player one
// step from (0, 0) to (1, 0).
TEST(PerFrame, WithoutTheDeveloperSettingPWinsNothingAndDSteersRight) {
    BoardFixture f({". . B", ". . .", "P . ."});
    ASSERT_FALSE(f.gm->developerKeys) << "off in the game's settings";
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = Key::P;
    f.world().PushInput(e);
    f.w.Frames(1);
    EXPECT_EQ(f.gm->StageOutcome(), GameManager::Outcome::None);
    e.key = Key::D;
    f.world().PushInput(e);
    f.w.Frames(1);
    // The event still carries key D, so this releases it. A key left down could steer the player
    // again while the board settles.
    e.kind = InputEvent::Kind::KeyUp;
    f.world().PushInput(e);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.gm->playerCard->Position, (Vector2Int{1, 0}));
}

}  // namespace
}  // namespace gv
