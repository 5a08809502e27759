// Whole stages headless in the real "InGame" scene: the start, a win carried into the next stage,
// a loss through the fate choice, the revive and the game-over screen, the countdown, the video
// reward, and the guided first stage. Cards are the board tests' stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "board/BoardFixture.h"
#include "board/InGameTutorial.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/StageCatalog.h"
#include "generation/StageClusterDefinition.h"
#include "integration/AttributionInit.h"
#include "integration/IAttributionSdk.h"
#include "persistence/SaveDataManager.h"
#include "platform/attribution/JsonlAttributionSdk.h"
#include "progression/ChooseCard.h"
#include "progression/ChooseFateManager.h"
#include "progression/WeaponManager.h"
#include "screens/CanvasGameEnd.h"
#include "screens/CanvasPopup.h"
#include "screens/SceneController.h"
#include "screens/SceneTemplates.h"

namespace gv {
namespace {

// Runs whole stages in a loaded "InGame" scene, stepping frames until the state a test waits for
// appears, then reads managers, screens and the event log. StageScene owns the world and a
// two-stage cluster; Enter loads the scene, swaps in the test card tables and hands the balance
// manager pointers to the cluster and one of its stages. Tests then wait for play, drive turns
// with Move, KillBoss or Fall, and check what opened. The managers are singletons fetched anew on
// each use, so the helpers keep working after a scene change. The last test skips StageScene and
// plays the guided stage on the game's own cards.
StageDefinition TestStage(int index) {
    StageDefinition stage;
    stage.StageIndex = index;
    stage.StageName = "Test " + std::to_string(index);
    stage.MaxTurnCount = 20;
    stage.BalanceTurn = 5;
    stage.BossCards = {CardDefinition::Named("BossCard")};
    stage.StageCardGenerationType = "CardTables/TestFill";
    return stage;
}

// The "InGame" scene on the game's data with the stand-in cards and a cluster of two stages.
struct StageScene {
    test::TestWorld w;
    StageClusterDefinition cluster;

    // The order matters: the event port must be set before the attribution component is added, and
    // the save must be loaded before the tutorial flag is written, or loading would overwrite it.
    // The flag must also be in place before Enter, because it decides whether the guided layout is
    // dealt.
    explicit StageScene(bool tutorialCleared = true, uint64_t seed = 7)
        : w(seed, test::RulesLibrary()) {
        w->SetPort<IAttributionSdk>(std::make_unique<JsonlAttributionSdk>(*w->Files(), w->Clock()));
        // The attribution bridge a consented run holds (the splash starts it once).
        w->CreateObject("AttributionInit").AddComponent<AttributionInit>();
        RegisterGameScenes();
        SaveDataManager::LoadGameData();  // what the splash does
        SaveDataManager::Data().IsClearTutorial = tutorialCleared;
        // Filled before Enter, because SetStage takes the address of the cluster and of an element
        // of Stages. Adding or removing stages afterwards could move the elements and leave the
        // balance manager with a dangling pointer; changing one in place is fine.
        cluster.Stages = {TestStage(1), TestStage(2)};
        Enter(0);
    }

    // Loads the scene for stage i of the cluster the way a fresh start would.
    void Enter(size_t i) {
        w->LoadSceneNow("InGame");
        // The generator belongs to the scene just loaded, so its tables can only be set after
        // LoadSceneNow, and before frames are stepped and cards dealt from them.
        UseTestTables();
        balance()->SetStage(&cluster, &cluster.Stages[i]);
    }

    void UseTestTables() {
        CardGenerator* generator = CardGenerator::Instance();
        generator->RandomCardGeneration = "CardTables/TestFill";
        generator->MonsterCardGeneration = "CardTables/TestMonsters";
        generator->BossCardGeneration = "CardTables/TestBosses";
        generator->CardGenerationTypes = {"CardTables/TestFill", "CardTables/TestFill",
                                          "CardTables/TestMonsters"};
    }

    GameManager* gm() { return GameManager::Instance(); }
    BalanceManager* balance() { return BalanceManager::Instance(); }
    ChooseFateManager* fate() { return ChooseFateManager::Instance(); }

    // At rest means no card animation, card behaviour finished, no end-of-stage check pending and
    // no turn coroutine running. The gate is used only after gm() proved non-null, so this can be
    // polled while a scene is still changing.
    bool Idle() {
        auto* gate = CardAnimationManager::Instance();
        return gm() && !gate->IsPlayingAnimation() && gm()->CardBehaveDone &&
               !gm()->IsCheckGameEnd && !gm()->IsRunning(gm()->action);
    }
    // Steps until the stage has its player and the board is at rest.
    bool WaitForPlay() {
        // IsGameStart alone is not enough: it turns true about a second before the player card is
        // placed. The limit of 600 frames is about ten seconds at 60 frames per second.
        return w.StepUntil([&] { return gm() && gm()->playerCard && gm()->IsGameStart && Idle(); },
                           600);
    }
    // True says only that the board came to rest within 600 frames, not that the move was
    // accepted, so callers that care check the turn count or positions themselves.
    bool Move(Vector2Int move) {
        gm()->PlayerMove(move);
        return w.StepUntil([&] { return Idle(); }, 600);
    }
    Card* Boss() {
        // Scans column by column and returns the first boss found. An empty cell gives null, which
        // dynamic_cast passes through as null, so gaps need no check of their own.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                if (auto* b = dynamic_cast<BossCard*>(gm()->Cards.Get(x, y))) return b;
        return nullptr;
    }
    // Walks to the boss over the plain cards and hits it until the stage is won.
    void KillBoss() {
        // Closes the x distance first, then y. With the player at (0,0) and the boss at (2,1), the
        // steps are (1,0), (1,0), then (0,1), which hits the boss. Once adjacent, the same step
        // repeats until the stage stops. Forty turns is a guard against an endless loop.
        for (int guard = 0; guard < 40 && gm()->IsGameStart; ++guard) {
            Card* boss = Boss();
            ASSERT_NE(boss, nullptr);
            Vector2Int d = boss->Position - gm()->playerCard->Position;
            Vector2Int step = d.x != 0 ? Vector2Int{d.x > 0 ? 1 : -1, 0}
                                       : Vector2Int{0, d.y > 0 ? 1 : -1};
            ASSERT_TRUE(Move(step));
        }
        // IsGameStart also goes false on a loss, so callers confirm the win by the open page or
        // StageOutcome. A failing ASSERT here returns from this helper only; the calling test
        // carries on.
        ASSERT_FALSE(gm()->IsGameStart);
    }
    // The stage is lost at the end of the next turn: it passes the turn limit.
    void Fall() {
        // One below the limit of 20 set in TestStage, plus any bonus turns. Without a bonus the
        // next move makes it 20; after a revive's ten extra turns it goes from 29 to 30.
        gm()->turnCount = 19 + gm()->bonusMaxTurnCount;
        Vector2Int p = gm()->playerCard->Position;
        // Steps up unless the player is already in the top row, so the target cell is always on
        // the 3x3 board and the turn is really taken.
        ASSERT_TRUE(Move(p.y < 2 ? Vector2Int{0, 1} : Vector2Int{0, -1}));
    }
    bool Open(CanvasGameEnd* screen) {
        // A screen's object exists whether or not it is shown; what opens and closes is the
        // popup's target panel. The screen must carry a CanvasPopup, as the pointer is not
        // checked.
        auto* popup = screen->GetComponent<CanvasPopup>();
        return popup->TargetPanel->ActiveSelf();
    }
    // Returns the event names logged since this world was made, oldest first, and an empty list
    // when there is no log yet. Nothing clears the log between stages, so tests compare against
    // the full history.
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        std::istringstream lines(w->Files()->Read("analytics.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);)
            events.push_back(Json::parse(line).at("event").get<std::string>());
        return events;
    }
};

TEST(StageStart, PlacesThePlayerTheBossAndAMagicBoxASecondAfterTheDeal) {
    StageScene s;
    ASSERT_TRUE(s.w.StepUntil([&] { return s.gm()->IsGameStart; }));
    EXPECT_EQ(s.gm()->playerCard, nullptr) << "the player comes a second later";
    ASSERT_TRUE(s.WaitForPlay());
    EXPECT_EQ(s.gm()->playerCard->Position, (Vector2Int{0, 0}));
    Card* boss = s.Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->Position.x != 0 || boss->Position.y != 0);
    // The count is already 1 with the first boss alive, and reaches 2 when a second one is dealt,
    // so despite its name it follows bosses put on the board, not bosses killed.
    EXPECT_EQ(s.balance()->CurrentDiedBossCount(), 1);
    EXPECT_TRUE(s.gm()->CheckHasMagicCard());
    EXPECT_EQ(s.gm()->TextStageInfo->text, "Test 1 1/2");
}

TEST(StageEnd, AWinContinuesIntoTheNextStageAndTheLastOneGoesHome) {
    StageScene s;
    ASSERT_TRUE(s.WaitForPlay());
    s.gm()->IncreaseTempGold(12);
    s.KillBoss();
    CanvasGameEnd* clear = s.gm()->CanvasGameClear();
    ASSERT_TRUE(s.Open(clear));
    EXPECT_EQ(s.gm()->StageOutcome(), GameManager::Outcome::Won);
    EXPECT_EQ(clear->TextButton->text, "Continue");
    EXPECT_FALSE(clear->ImageHome->Owner().ActiveSelf());
    // The stage's gold counts up to its amount once the page is in.
    std::vector<int> shown{std::stoi(clear->TextReward->text)};
    // Samples the shown amount on each of 120 frames, about two seconds. The first sample below
    // 12, a sorted list and a last sample of 12 together rule out a jump straight to the total, a
    // step backwards and an overshoot.
    for (int frame = 0; frame < 120; ++frame) {
        s.w.Frames(1);
        shown.push_back(std::stoi(clear->TextReward->text));
    }
    EXPECT_LT(shown.front(), 12);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 12);
    EXPECT_EQ(clear->TextKill->text, "0 KILL");
    EXPECT_EQ(clear->TextTurnCount->text, std::to_string(s.gm()->turnCount) + "/20");
    EXPECT_EQ(s.Events(), std::vector<std::string>{"hexwarden_stage_clear_1"});

    // "Continue": the run's gold and the used-up revive carry into stage 2.
    s.balance()->IsFirstDeath = false;
    ASSERT_TRUE(clear->ButtonNext->Click());
    EXPECT_EQ(s.balance()->Stage, &s.cluster.Stages[0]) << "the stage changes behind the fade";
    // The click only starts the fade. The stage pointer moving to the second element is the sign
    // that the next stage has been taken up, and the tables below must be set after it.
    ASSERT_TRUE(s.w.StepUntil([&] { return s.balance()->Stage == &s.cluster.Stages[1]; }));
    // The next stage brings its own generator with the game's tables, so the test tables have to
    // be set again before its cards are dealt.
    s.UseTestTables();
    EXPECT_TRUE(s.balance()->ContinueWeapon);
    ASSERT_TRUE(s.WaitForPlay());
    EXPECT_EQ(s.balance()->DungeonGold, 12);
    EXPECT_FALSE(s.balance()->IsFirstDeath);
    EXPECT_EQ(s.gm()->turnCount, 1);

    s.KillBoss();
    clear = s.gm()->CanvasGameClear();
    ASSERT_TRUE(s.Open(clear));
    EXPECT_TRUE(clear->ImageHome->Owner().ActiveSelf()) << "the last stage shows the way home";
    EXPECT_FALSE(s.balance()->ContinueWeapon);
    std::string overEvent = "hexwarden_stage_over_" + std::to_string(s.gm()->GetBalanceTurn());
    ASSERT_TRUE(clear->ButtonNext->Click());
    // Continuing from stage 1 logged nothing beyond its clear event; the over event appears once,
    // for the run as a whole, after the second clear.
    EXPECT_EQ(s.Events(), (std::vector<std::string>{"hexwarden_stage_clear_1",
                                                    "hexwarden_stage_clear_2", overEvent,
                                                    "hexwarden_ads_watchad"}));
    EXPECT_TRUE(s.balance()->IsFirstDeath);
    ASSERT_TRUE(s.w.StepUntil([&] { return s.w->ActiveScene() == "Main"; }));
}

TEST(StageEnd, AStageWithTwoBossesGoesOnUntilTheSecondFalls) {
    StageScene s;
    // Changing the list after SetStage still takes effect, because the balance manager points at
    // this very element and no frame has been stepped yet to deal a boss.
    s.cluster.Stages[0].BossCards = {CardDefinition::Named("BossCard"),
                                     CardDefinition::Named("BossCard")};
    ASSERT_TRUE(s.WaitForPlay());
    Card* first = s.Boss();
    ASSERT_NE(first, nullptr);
    // Copied now, since the first boss may no longer exist once the second is on the board.
    Vector2Int firstCell = first->Position;
    // The loop ends as soon as the boss found is not the first one, so first is dereferenced only
    // while it is still on the board. If the board came to rest with no boss at all, the loop
    // would end too and the check on second would fail.
    for (int guard = 0; guard < 40 && s.Boss() == first; ++guard) {
        Vector2Int d = first->Position - s.gm()->playerCard->Position;
        ASSERT_TRUE(s.Move(d.x != 0 ? Vector2Int{d.x > 0 ? 1 : -1, 0}
                                    : Vector2Int{0, d.y > 0 ? 1 : -1}));
    }
    Card* second = s.Boss();
    ASSERT_NE(second, nullptr) << "the next boss is on the board";
    EXPECT_NE(second->Position, firstCell) << "never in the dying boss's cell";
    EXPECT_TRUE(s.gm()->IsGameStart);
    EXPECT_EQ(s.gm()->StageOutcome(), GameManager::Outcome::None);
    EXPECT_EQ(s.balance()->CurrentDiedBossCount(), 2);
    s.KillBoss();
    EXPECT_EQ(s.gm()->StageOutcome(), GameManager::Outcome::Won);
}

TEST(StageEnd, ALossGoesThroughTheFateChoiceThenTheReviveThenGameOver) {
    StageScene s;
    // Exactly the price of one revive: it enables the button below and is down to 0 after the
    // click.
    SaveDataManager::Data().Cash = 30;
    ASSERT_TRUE(s.WaitForPlay());
    s.Fall();
    ASSERT_TRUE(s.fate()->IsShowedCanvas);
    EXPECT_FALSE(s.Open(s.gm()->CanvasRevive())) << "fate comes before the revive";
    int turn = s.gm()->turnCount;
    s.gm()->PlayerMove({1, 0});
    EXPECT_EQ(s.gm()->turnCount, turn) << "no moves while the loss waits for its decision";
    ASSERT_TRUE(s.w.StepUntil([&] { return s.fate()->ChooseCards.size() == 9; }));
    EXPECT_TRUE(s.fate()->ChooseCards[0]->button->interactable);

    // Called directly to skip the tap and the reveal, which would roll a random fate. A bad fate
    // removes the player card before the revive is offered.
    s.fate()->ChooseCards[4]->ChooseBad();  // the end of a bad reveal
    EXPECT_EQ(s.gm()->playerCard, nullptr);
    CanvasGameEnd* revive = s.gm()->CanvasRevive();
    ASSERT_TRUE(s.Open(revive));
    EXPECT_TRUE(revive->ButtonNext->interactable);
    EXPECT_TRUE(s.gm()->CountdownRunning());
    // Just over one second of frames, enough for the countdown to go from 10 to 9.
    s.w.Frames(61);
    EXPECT_EQ(s.gm()->CountdownText()->text, "9");

    ASSERT_TRUE(revive->ButtonNext->Click());  // the paid revive
    EXPECT_EQ(SaveDataManager::Data().Cash, 0);
    EXPECT_FALSE(s.Open(revive));
    EXPECT_FALSE(s.gm()->CountdownRunning());
    ASSERT_NE(s.gm()->playerCard, nullptr);
    EXPECT_TRUE(s.gm()->playerCard->IsEnableDivineShield);
    EXPECT_EQ(s.gm()->bonusMaxTurnCount, 10);
    EXPECT_FALSE(s.balance()->IsFirstDeath);
    ASSERT_TRUE(s.w.StepUntil([&] { return s.Idle(); }));

    // The second loss of the run: no fate, no revive.
    int cardsDealt = static_cast<int>(s.fate()->ChooseCards.size());
    // The revive cleared IsFirstDeath, so this loss goes straight to game over. The count is set
    // to 19 + 10 = 29 and the move makes it 30. An unchanged number of fate cards afterwards shows
    // that no new choice was dealt.
    s.Fall();
    CanvasGameEnd* over = s.gm()->CanvasGameOver();
    ASSERT_TRUE(s.Open(over));
    EXPECT_EQ(over->TextTurnCount->text, std::to_string(s.gm()->turnCount) + "/30")
        << "the limit with the revive's ten turns, as the turn counter shows it";
    EXPECT_EQ(s.gm()->textMaxTurnCount->text, "/30");
    EXPECT_EQ(static_cast<int>(s.fate()->ChooseCards.size()), cardsDealt);
    EXPECT_EQ(s.gm()->playerCard, nullptr);
    EXPECT_TRUE(over->ImageHome->Owner().ActiveSelf());
    std::string overEvent = "hexwarden_stage_over_" + std::to_string(s.gm()->GetBalanceTurn());
    // Only the final loss is logged; the first one, which ended in a revive, left no event.
    EXPECT_EQ(s.Events(), std::vector<std::string>{overEvent});
    ASSERT_TRUE(over->ButtonNext->Click());
    EXPECT_EQ(s.Events(), (std::vector<std::string>{overEvent, "hexwarden_ads_watchad"}));
    EXPECT_TRUE(s.balance()->IsFirstDeath);
    ASSERT_TRUE(s.w.StepUntil([&] { return s.w->ActiveScene() == "Main"; }));
}

TEST(StageEnd, AGoodFateAddsTenTurnsAndTheStageGoesOn) {
    StageScene s;
    ASSERT_TRUE(s.WaitForPlay());
    s.gm()->turnCount = 19;
    s.gm()->playerCard->SetValue(3);
    ASSERT_TRUE(s.Move({0, 1}));  // the 20th turn passes the limit
    ASSERT_TRUE(s.fate()->IsShowedCanvas);
    ASSERT_TRUE(s.w.StepUntil([&] { return !s.fate()->ChooseCards.empty(); }));
    // Called directly, as the outcome of a real tap is random. The stage is running again at once,
    // but the fate canvas takes more frames to close, so the test waits for that before moving.
    s.fate()->ChooseCards[0]->ChooseGood();
    EXPECT_TRUE(s.gm()->IsGameStart);
    EXPECT_EQ(s.gm()->bonusMaxTurnCount, 10);
    EXPECT_TRUE(s.gm()->playerCard->IsEnableDivineShield);
    EXPECT_GE(s.gm()->playerCard->Value(), 1);
    ASSERT_TRUE(s.w.StepUntil([&] { return !s.fate()->CanvasChooseFate->ActiveSelf(); }));
    EXPECT_TRUE(s.Move({0, 1})) << "play goes on";
    EXPECT_EQ(s.gm()->StageOutcome(), GameManager::Outcome::None);
}

TEST(StageEnd, TheCountdownRunningOutOpensGameOverWithThePlayerStillThere) {
    StageScene s;
    ASSERT_TRUE(s.WaitForPlay());
    // Marking the fate choice as already shown makes the first loss open the revive offer
    // directly.
    s.fate()->IsShowedCanvas = true;
    s.Fall();
    ASSERT_TRUE(s.Open(s.gm()->CanvasRevive()));
    EXPECT_FALSE(s.gm()->CanvasRevive()->ButtonNext->interactable) << "no jewels, no revive";
    // The countdown itself takes about 600 frames, so the limit has to be higher than that. The
    // frame count checked next also includes the start and the lost turn, which makes it a loose
    // lower bound.
    ASSERT_TRUE(s.w.StepUntil([&] { return s.Open(s.gm()->CanvasGameOver()); }, 700));
    EXPECT_GT(s.w->GetTime().frameCount, 590u) << "about ten seconds";
    EXPECT_FALSE(s.Open(s.gm()->CanvasRevive()));
    EXPECT_NE(s.gm()->playerCard, nullptr);
    EXPECT_TRUE(s.Events().empty()) << "no loss event when the countdown runs out";
    EXPECT_EQ(s.gm()->StageOutcome(), GameManager::Outcome::Lost);
}

TEST(StageEnd, GivingUpTheReviveLeavesTheGameOverPageOnTop) {
    StageScene s;
    ASSERT_TRUE(s.WaitForPlay());
    s.fate()->IsShowedCanvas = true;
    s.Fall();
    CanvasGameEnd* revive = s.gm()->CanvasRevive();
    ASSERT_TRUE(s.Open(revive));
    // The back key gives up, as the page's own button does; on the game-over page it goes home.
    s.w->PushInput({InputEvent::Kind::KeyDown, Key::Escape, 0, {}});
    s.w.Frames(1);
    EXPECT_TRUE(s.Open(s.gm()->CanvasGameOver()));
    EXPECT_FALSE(s.Open(revive)) << "the offer would cover the game-over page's buttons";
    EXPECT_FALSE(s.gm()->CountdownRunning());
    EXPECT_EQ(s.gm()->playerCard, nullptr);
    // The key is released first because a key that is still down gives no new press; only the
    // second KeyDown counts as another back.
    s.w->PushInput({InputEvent::Kind::KeyUp, Key::Escape, 0, {}});
    s.w->PushInput({InputEvent::Kind::KeyDown, Key::Escape, 0, {}});
    ASSERT_TRUE(s.w.StepUntil([&] { return s.w->ActiveScene() == "Main"; }));
}

TEST(StageEnd, TheVideoPaysTheStagesGoldAgainOnceAndNoGoldMeansNoVideo) {
    {
        StageScene s;
        ASSERT_TRUE(s.WaitForPlay());
        s.gm()->IncreaseTempGold(35);
        SaveDataManager::Data().Gold = 100;
        s.KillBoss();
        CanvasGameEnd* clear = s.gm()->CanvasGameClear();
        ASSERT_TRUE(clear->ButtonWatchRV->Click());
        EXPECT_EQ(SaveDataManager::Data().Gold, 100) << "the coins are still flying";
        // Long enough for the flying coins to land. The stage's 35 is then paid a second time: the
        // saved gold goes from 100 to 135 and the stage's own counter from 35 to 70.
        s.w.Frames(70);
        EXPECT_EQ(SaveDataManager::Data().Gold, 135);
        EXPECT_EQ(s.gm()->tempGold, 70);
        EXPECT_EQ(clear->TextReward->text, "70") << "the page agrees with the gold counter";
        EXPECT_FALSE(clear->TextRVRewardEffect->Owner().ActiveSelf());
        EXPECT_FALSE(clear->ButtonWatchRV->Click()) << "paid once";
        EXPECT_EQ(SaveDataManager::Data().Gold, 135);
    }
    {
        StageScene s;
        ASSERT_TRUE(s.WaitForPlay());
        s.gm()->IsGameStart = true;
        // Calls the loss directly, passing over the fate choice and the revive. No gold was
        // collected in this stage, so there is nothing for a video to double.
        s.gm()->GameOver();
        CanvasGameEnd* over = s.gm()->CanvasGameOver();
        EXPECT_FALSE(over->ButtonWatchRV->interactable);
        EXPECT_FALSE(over->TextRVRewardEffect->Owner().ActiveSelf());
    }
}

TEST(FateChoice, DealsNineMinusTheLevelAndRollsOneInEightMinusIt) {
    struct Case {
        int level;
        size_t cards;
        double odds;
    };
    // Level 0 gives 9 - 0 = 9 cards and odds of 1/(8 - 0); level 6 gives 9 - 6 = 3 cards and 1/(8
    // - 6) = 1/2.
    for (Case c : {Case{0, 9, 1.0 / 8}, Case{6, 3, 1.0 / 2}}) {
        StageScene s;
        SaveDataManager::Data().DeathLevel = c.level;
        s.fate()->ShowCanvas();
        s.fate()->ShowCanvas();  // a second request while it opens is ignored
        ASSERT_TRUE(s.w.StepUntil([&] { return !s.fate()->ChooseCards.empty(); }));
        // Cards are dealt over several frames, so the first one appearing is not the end of the
        // deal. The wait also gives a wrongly accepted second request time to show up as extra
        // cards.
        s.w.Frames(30);
        EXPECT_EQ(s.fate()->ChooseCards.size(), c.cards) << c.level;
        int good = 0;
        const int rolls = 8000;
        for (int i = 0; i < rolls; ++i) good += s.fate()->GetFate();
        // With 8000 rolls the standard deviation is about 0.004 at 1/8 and 0.006 at 1/2, so a
        // tolerance of 0.02 leaves more than three deviations while still telling neighbouring
        // levels apart.
        EXPECT_NEAR(good / double(rolls), c.odds, 0.02) << c.level;
    }
}

TEST(FateChoice, OneTapDecidesAndTheOtherCardsStopAnswering) {
    StageScene s;
    ASSERT_TRUE(s.WaitForPlay());
    s.fate()->ShowCanvas();
    ASSERT_TRUE(s.w.StepUntil([&] { return !s.fate()->ChooseCards.empty(); }));
    auto& cards = s.fate()->ChooseCards;
    ASSERT_TRUE(cards[0]->button->Click());
    EXPECT_FALSE(cards[1]->button->Click());
}

TEST(Tutorial, ANewRecordLaysOutTheGuidedStageAndItsEightStepsEndIt) {
    StageScene s(false);
    ASSERT_TRUE(s.WaitForPlay());
    GameManager* gm = s.gm();
    EXPECT_EQ(gm->playerCard->Position, (Vector2Int{0, 0}));
    // Both monsters stand in the player's own column, so the guided stage can be played by moving
    // straight up.
    auto* lower = dynamic_cast<MonsterCard*>(gm->Cards.Get(0, 1));
    auto* upper = dynamic_cast<MonsterCard*>(gm->Cards.Get(0, 2));
    ASSERT_TRUE(lower && upper);
    EXPECT_TRUE(lower->SpwanMagicBoxOnDestroy);
    EXPECT_EQ(lower->HealthInitial, 6);
    EXPECT_TRUE(upper->SpwanGradualHealingPortionOnDestroy);
    EXPECT_EQ(upper->HealthInitial, 7);
    EXPECT_NE(dynamic_cast<BossCard*>(gm->Cards.Get(2, 2)), nullptr);
    EXPECT_FALSE(gm->CheckHasMagicCard());

    InGameTutorial* tutorial = InGameTutorial::Instance();
    ASSERT_TRUE(s.w.StepUntil([&] { return tutorial->Step == 0; }));
    EXPECT_EQ(s.Events(), std::vector<std::string>{"hexwarden_tutorial_start"});
    EXPECT_TRUE(tutorial->PanelObject[0]->ActiveSelf());
    // The cards and screens raise the steps in the order the layout leads the player through.
    for (int step = 0; step < 7; ++step) tutorial->NextStep(step);
    EXPECT_EQ(tutorial->Step, 7);
    EXPECT_FALSE(tutorial->FingerObejct->ActiveSelf());
    EXPECT_TRUE(tutorial->PanelObject[7]->ActiveSelf());
    EXPECT_FALSE(tutorial->PanelObject[6]->ActiveSelf());
    EXPECT_EQ(s.Events(), (std::vector<std::string>{"hexwarden_tutorial_start",
                                                    "hexwarden_tutorial_end"}));
    // No staff was picked on the way here, so the end of the tutorial gives weapon 1. When one is
    // picked, that one is given instead and weapon 1 stays unbought.
    EXPECT_TRUE(WeaponManager::Instance()->WeaponList[1].isPurchased);
    SaveDataManager::FlushToDisk();
    // Wipes the record in memory so that the load has to bring it back from storage; otherwise the
    // checks below would pass on values left over from the tutorial.
    SaveDataManager::Data() = SaveData{};
    SaveDataManager::LoadGameData();
    EXPECT_TRUE(SaveDataManager::Data().IsClearTutorial) << "the record was saved";
    EXPECT_TRUE(SaveDataManager::Data().Weapons[1].IsPurchased);
}

TEST(Tutorial, TheWeaponPopupClosingRaisesItsStepOnlyWhileTheTutorialRuns) {
    StageScene s(false);
    ASSERT_TRUE(s.w.StepUntil([&] { return InGameTutorial::Instance()->Step == 0; }));
    GameObject& popup = s.w->CreateObject("CanvasWeaponGain");
    auto& canvas = popup.AddComponent<CanvasPopup>();
    // The object has nothing but its name and a CanvasPopup, so the name is what ties the closing
    // to the tutorial. The step goes from 0 straight to 5, without the ones between being raised.
    canvas.PlayDisableAnimation();
    EXPECT_EQ(InGameTutorial::Instance()->Step, 5);
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// The guided stage on the game's own cards: tap yourself, beat the lower monster, open its magic
// box, pick a spell, close the popup, beat the upper monster, drink its potion.
TEST(Tutorial, ANewRecordPlaysTheGuidedStageToItsEndOnTheGamesCards) {
    test::TestWorld w(3, test::GameLibrary());
    w->SetPort<IAttributionSdk>(std::make_unique<JsonlAttributionSdk>(*w->Files(), w->Clock()));
    w->CreateObject("AttributionInit").AddComponent<AttributionInit>();
    RegisterGameScenes();
    SaveDataManager::LoadGameData();
    ASSERT_FALSE(SaveDataManager::Data().IsClearTutorial);
    w->LoadSceneNow("InGame");
    StageClusterDefinition* cluster = StageCatalog::Get().Cluster("StageClusters/Crypt");
    ASSERT_NE(cluster, nullptr);
    BalanceManager::Instance()->SetStage(cluster, &cluster->Stages.front());
    auto idle = [] {
        GameManager* gm = GameManager::Instance();
        return gm && gm->IsGameStart && gm->playerCard && gm->CardBehaveDone &&
               !gm->IsCheckGameEnd && !CardAnimationManager::Instance()->IsPlayingAnimation();
    };
    ASSERT_TRUE(w.StepUntil(idle));
    InGameTutorial* tutorial = InGameTutorial::Instance();
    ASSERT_TRUE(w.StepUntil([&] { return tutorial->Step == 0; }));
    GameManager::Instance()->playerCard->OnClick();
    EXPECT_EQ(tutorial->Step, 1);
    std::vector<int> seen{tutorial->Step};
    bool heldUnderThePopup = false;
    // Looks at the state once per frame and does one thing for it: answer the spell offer, close
    // the staff popup, or move. The 4000 frames, over a minute of play, end the loop if the
    // tutorial gets stuck.
    for (int guard = 0; guard < 4000 && tutorial->Step < 7; ++guard) {
        w.Frames(1);
        if (seen.back() != tutorial->Step) seen.push_back(tutorial->Step);
        GameManager* gm = GameManager::Instance();
        ASSERT_TRUE(gm && gm->playerCard) << "the player fell at step " << tutorial->Step;
        if (GameObject* magic = w->Find("CanvasChooseMagic")) {
            // The second offer: the staff given at the end is the one picked, not the first.
            std::vector<Button*> offers = magic->GetComponentsInChildren<Button>();
            if (offers.size() > 1) offers[1]->Click();
            continue;
        }
        if (GameObject* gain = w->Find("CanvasWeaponGain")) {
            if (!heldUnderThePopup) {
                // An arrow held under the open popup does not walk the player on beneath it.
                heldUnderThePopup = true;
                const int turn = gm->turnCount;
                const Vector2Int at = gm->playerCard->Position;
                w->PushInput({InputEvent::Kind::KeyDown, Key::Up, 0, {}});
                // A second and a half with the key down, so that repeated moves from a held key
                // would show, not just the first press.
                w.Frames(90);
                w->PushInput({InputEvent::Kind::KeyUp, Key::Up, 0, {}});
                w.Frames(1);
                EXPECT_EQ(gm->turnCount, turn) << "the player moved under the staff's popup";
                EXPECT_EQ(gm->playerCard->Position, at);
                ASSERT_TRUE(gain->ActiveInHierarchy());
            }
            // Click returns false while a button does not answer, for instance during the popup's
            // opening, and the next frame simply tries again.
            for (Button* close : gain->GetComponentsInChildren<Button>())
                if (close->Owner().Name() == "ButtonClose" && close->Click()) break;
            continue;
        }
        // Up is the only move needed: it fights the lower monster, opens the box it drops, fights
        // the upper one and takes its potion. PickingMagic is checked too, because the board can
        // look idle while a spell is being chosen.
        if (idle() && !gm->PickingMagic) gm->PlayerMove({0, 1});
    }
    // Step 5 comes when the new-weapon popup that the pick opened is closed.
    EXPECT_TRUE(heldUnderThePopup) << "the staff's popup never opened";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
    // A step is recorded only if it is current at the end of a frame, so one that was skipped, or
    // passed within a single frame, would be missing here. Step 0 is left out because recording
    // starts after the tap on the player.
    for (int step : {1, 2, 3, 4, 5, 6, 7})
        EXPECT_NE(std::find(seen.begin(), seen.end(), step), seen.end()) << step;
    EXPECT_TRUE(SaveDataManager::Data().IsClearTutorial);
    EXPECT_TRUE(SaveDataManager::Data().Weapons[2].IsPurchased) << "the picked staff is kept";
    EXPECT_EQ(SaveDataManager::Data().EquipedWeaponIndex, 2) << "and is the start weapon";
    // A reference into the live list, so the start weapon can be compared by address: it must be
    // this very entry, not an equal copy.
    const Weapon& ice = WeaponManager::Instance()->WeaponList[2];
    // At once, not only once the record is read again: the next stage's staff picture and a new
    // run's staffs come from here, and a resumed or watched stage reads them from the record.
    EXPECT_EQ(WeaponManager::Instance()->GetStartWeapon(), &ice) << "the start weapon in play";
    EXPECT_FALSE(SaveDataManager::Data().Weapons[1].IsPurchased);
    Text* last = tutorial->PanelObject[7]->GetComponentsInChildren<Text>().front();
    EXPECT_NE(last->text.find(ice.ItemMidName + " staff"), std::string::npos) << last->text;
}

}  // namespace
}  // namespace gv
