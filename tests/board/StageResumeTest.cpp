// A stage the game was killed in comes back from its journal as the player left it: the splash
// scene starts, the main menu offers to continue, and continuing rebuilds the board of the last
// completed turn with every coin, kill and reward counted once.

#include <gtest/gtest.h>

#include "app/AutoplayPlayer.h"
#include "board/BoardHash.h"
#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/InGameTutorial.h"
#include "board/StageJournalRecorder.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SaveFileHelpers.h"
#include "persistence/StageHistory.h"
#include "persistence/StageJournal.h"
#include "presentation/CollectEffect.h"
#include "progression/ChooseCard.h"
#include "progression/ChooseFateManager.h"
#include "progression/WeaponManager.h"
#include "screens/CanvasGameEnd.h"
#include "screens/SceneTemplates.h"

namespace gv {
namespace {

using Json = nlohmann::json;
using test::DataPath;
using test::ReadRaw;
using test::WriteRaw;

// Stricter than being idle: a spell still to be picked or a loss waiting for its decision also
// counts as unrest, so Play answers those before it tries a move. A scene without a gate is
// treated as having an open one.
bool AtRest(GameManager& gm) {
    auto* gate = CardAnimationManager::Instance();
    return gm.IsGameStart && gm.CardBehaveDone && !gm.IsCheckGameEnd && !gm.PickingMagic &&
           !gm.IsLossPending && !(gate && gate->IsPlayingAnimation()) && gm.playerCard;
}

// At rest with every collected coin credited: what a turn's journal line holds.
bool Settled(GameManager& gm) {
    return AtRest(gm) && !CollectEffect::AnyCreditsPending();
}

// Plays the whole program in one world: start, stage, kill and start again. Kill keeps the files
// and drops everything in memory, so pointers to managers, cards or canvases taken before it must
// be fetched again.
class StageResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameScenes();
        StartProgram();
        gv::SaveData& record = SaveDataManager::Data();
        record.IsClearTutorial = true;
        record.Cash = 45;
        // Written to disk at once, because Kill keeps nothing that exists only in memory.
        SaveDataManager::SaveNow();
    }

    // One start of the program, up to the main menu.
    void StartProgram() {
        // The key has to be in place before the splash scene runs, since that scene loads the
        // encrypted record.
        SaveDataManager::SetKey(test::kTestKey);
        w->LoadSceneNow("Splash");
        ASSERT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "Main"; }, 600));
        w.Frames(2);
    }
    void Kill() {
        // Nothing is saved first: the next start sees only what the game had already written by
        // itself.
        w.Restart();
        StartProgram();
    }

    void EnterStage(int index) {
        // Goes through the catalog's finite clusters for the stage with this index. The stage is
        // set before the scene loads, on the balance manager that the menu already has.
        StageCatalog& catalog = StageCatalog::Get();
        for (const std::string& path : w->GetResources().Library()->PathsUnder("StageClusters/"))
            if (StageClusterDefinition* cluster = catalog.Cluster(path); !cluster->IsInfiniteStage)
                for (const StageDefinition& stage : cluster->Stages)
                    if (stage.StageIndex == index) BalanceManager::Instance()->SetStage(cluster, &stage);
        w->LoadSceneNow("InGame");
        ASSERT_TRUE(w.StepUntil([] { return GameManager::Instance() && AtRest(*GameManager::Instance()); }, 900));
    }

    // Plays turns with the autoplay's player until `turns` have passed or the stage is lost.
    void Play(int turns) {
        GameManager* gm = GameManager::Instance();
        // Counted from the current turn: a stage at turn 1 asked for 6 turns stops at turn 7. The
        // loop is capped at 3600 frames, a minute of play, so the target may be missed.
        int target = gm->turnCount + turns;
        for (int frame = 0; frame < 60 * 60 && gm->turnCount < target; ++frame) {
            w.Frames(1);
            // An ended stage returns at once without settling, so callers check StageOutcome
            // before they compare boards.
            if (gm->StageOutcome() != GameManager::Outcome::None) return;
            if (ChooseFateManager* fate = ChooseFateManager::Instance())
                if (std::optional<size_t> k = player.ChooseFate(*fate))
                    fate->ChooseCards[*k]->button->Click();
            if (gm->PickingMagic)
                if (GameObject* panel = w->Find("CanvasChooseMagic"))
                    for (Button* offer : panel->GetComponentsInChildren<Button>(false))
                        if (offer->Click()) break;
            if (CanvasGameEnd* revive = gm->CanvasRevive(); revive && revive->ButtonNext)
                revive->ButtonNext->Click();
            // Fate, spell and revive are answered above this line because each of them keeps the
            // board from being at rest; with this check first, the loop would wait on them until
            // its cap.
            if (!AtRest(*gm)) continue;
            if (std::optional<Vector2Int> move = player.ChooseMove()) gm->PlayerMove(*move);
        }
        w.StepUntil(
            [gm] { return Settled(*gm) || gm->StageOutcome() != GameManager::Outcome::None; });
        w.Frames(2);  // the frame after the rest writes the turn's hash
    }

    std::string Journal() { return ReadRaw(DataPath(w, StageJournal::kFileName)); }
    std::optional<Json> LastHashLine() {
        std::string why;
        std::optional<ParsedJournal> j = StageJournal::Parse(Journal(), why);
        if (!j) return std::nullopt;
        // Searched from the end, as moves and hashes alternate in the journal and the newest hash
        // describes the last completed turn. An unreadable journal and one without a hash both
        // give nullopt.
        for (auto it = j->entries.rbegin(); it != j->entries.rend(); ++it)
            if (StageJournal::IsHash(*it)) return *it;
        return std::nullopt;
    }
    GameObject* ResumeOffer() {
        GameObject* canvas = w->Find("CanvasResume");
        // A canvas that exists but is hidden is no offer to the player, so it counts as none.
        return canvas && canvas->ActiveInHierarchy() ? canvas : nullptr;
    }
    void Press(const std::string& name) {
        GameObject* canvas = w->Find("CanvasResume");
        ASSERT_NE(canvas, nullptr);
        GameObject* b = canvas->Find("Panel/" + name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->GetComponent<Button>()->Click());
        w.Frames(2);
    }

    // The fixed seed makes the deals repeat from run to run, so a failing comparison can be
    // reproduced.
    test::TestWorld w{11, test::GameLibrary()};
    AutoplayPlayer player{5};
};

TEST_F(StageResumeTest, AKilledStageResumesWithItsBoardAndCurrenciesCountedOnce) {
    EXPECT_EQ(ResumeOffer(), nullptr);
    EnterStage(2);
    Play(6);
    GameManager* gm = GameManager::Instance();
    ASSERT_EQ(gm->StageOutcome(), GameManager::Outcome::None);
    std::string hash = BoardStateHash();
    // A copy, because the restart replaces the record that Data() refers to.
    const gv::SaveData before = SaveDataManager::Data();
    int kills = gm->tempKillCount, turn = gm->turnCount;
    std::optional<Json> last = LastHashLine();
    ASSERT_TRUE(last);
    // The journal's last line must agree with the live board before the kill; otherwise a mismatch
    // after the resume could not be blamed on the rebuild.
    EXPECT_EQ((*last)["hash"], hash);
    EXPECT_EQ((*last)["gold"], before.Gold);

    Kill();
    ASSERT_NE(ResumeOffer(), nullptr);
    Press("ButtonContinue");
    // The manager from before the kill is gone, so it is looked up again.
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(w->ActiveScene(), "InGame");
    EXPECT_EQ(BoardStateHash(), hash);
    EXPECT_EQ(gm->turnCount, turn);
    EXPECT_EQ(gm->tempKillCount, kills);
    // The rebuild goes through turns whose coins are already in the totals, so a figure above the
    // old one would mean that they were counted twice.
    EXPECT_EQ(SaveDataManager::Data().Gold, before.Gold);
    EXPECT_EQ(SaveDataManager::Data().Cash, before.Cash);
    EXPECT_EQ(SaveDataManager::Data().Enchant, before.Enchant);
    EXPECT_EQ(SaveDataManager::Data().AccumulateGold, before.AccumulateGold);

    // Play goes on where it stopped, and a second kill resumes from the later turn.
    Play(3);
    // Three more turns may end the stage, and then there is nothing left to resume.
    if (gm->StageOutcome() == GameManager::Outcome::None) {
        std::string later = BoardStateHash();
        Kill();
        Press("ButtonContinue");
        EXPECT_EQ(BoardStateHash(), later);
    }
    // The stage's end takes its journal with it.
    GameManager::Instance()->GameWin();
    // No frame is stepped after GameWin, so the journal has to be gone by the time that call
    // returns.
    EXPECT_FALSE(w->Files()->Exists(StageJournal::kFileName));
}

// The offer is decided as the menu is built, so the menu's first frame draws it only when a stage
// waits, and with the stage named: on a first start it had flashed up for that frame, unnamed.
TEST_F(StageResumeTest, TheMenusFirstFrameOffersOnlyAStageThatWaitsAndNamesIt) {
    auto toTheMenuBuilt = [this] {
        w.Restart();
        SaveDataManager::SetKey(test::kTestKey);
        w->LoadSceneNow("Splash");
        ASSERT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "Main"; }, 600));
    };
    toTheMenuBuilt();
    EXPECT_EQ(ResumeOffer(), nullptr);
    w.Frames(2);
    EnterStage(2);
    Play(2);
    toTheMenuBuilt();
    GameObject* offer = ResumeOffer();
    ASSERT_NE(offer, nullptr);
    GameObject* body = offer->Find("Panel/TextBody");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetComponent<Text>()->text.find(", turn "), std::string::npos);
}

TEST_F(StageResumeTest, GivingUpDropsTheJournalAndKeepsWhatWasEarned) {
    EnterStage(1);
    Play(4);
    int gold = SaveDataManager::Data().Gold;
    const GameManager& gm = *GameManager::Instance();
    // Copied now, since the manager they come from does not survive the kill.
    const int kills = gm.tempKillCount, turns = gm.turnCount, earned = gm.tempGold;
    // With zero kills or gold the comparisons with the history further down would hold even if
    // nothing had been carried over.
    ASSERT_GT(kills, 0) << "a stage with something done in it";
    ASSERT_GT(earned, 0);
    // The journal's turn lines hold the coins; the record file takes them with the clock, which
    // stands still here.
    EXPECT_LT(SaveDataManager::FromJsonText(
                  SaveDataManager::Decrypt(ReadRaw(DataPath(w, SaveDataManager::kFileName))))
                  .Gold,
              gold);
    // The record file is behind at this point, so the full amount of gold checked after giving up
    // can come only from the journal.
    Kill();
    ASSERT_NE(ResumeOffer(), nullptr);
    Press("ButtonGiveUp");
    EXPECT_EQ(ResumeOffer(), nullptr);
    EXPECT_EQ(w->ActiveScene(), "Main");
    EXPECT_FALSE(w->Files()->Exists(StageJournal::kFileName));
    EXPECT_EQ(SaveDataManager::Data().Gold, gold);
    // The history has the stage as it was played up to the kill.
    const HistoryEntry& given = StageHistory::Of(w.world()).Load(*w->Files()).recent.back();
    EXPECT_EQ(given.result, "given up");
    // The scene is still "Main": these figures have to reach the history without a board in play.
    EXPECT_EQ(given.kills, kills);
    EXPECT_EQ(given.turns, turns);
    EXPECT_EQ(given.gold, earned);
    // One more start shows that the offer is gone for good and not merely hidden.
    Kill();
    EXPECT_EQ(ResumeOffer(), nullptr);
}

TEST_F(StageResumeTest, AJournalThatCannotRebuildTheStageIsSetAsideWithOneLogLine) {
    EnterStage(1);
    Play(3);
    const std::string good = Journal();
    std::string why;
    // The header keeps the record as it was when the stage began. After a refused rebuild the gold
    // must match it, not a partly replayed stage.
    const gv::SaveData startRecord =
        SaveDataManager::FromJsonText(StageJournal::Parse(good, why).value().header.record);
    std::string header = good.substr(0, good.find('\n') + 1);
    Json head = Json::parse(header);
    // Swaps one value in the header line and appends everything after that line unchanged, so each
    // case differs from the good journal in a single point.
    auto withHeader = [&](const char* key, const Json& value) {
        Json h = head;
        h[key] = value;
        return h.dump() + "\n" + good.substr(header.size());
    };
    std::string badHash = good;
    size_t at = badHash.find("\"hash\":\"");
    ASSERT_NE(at, std::string::npos);
    // The searched text is 8 characters long, so at + 8 is the first digit of a hash. A 0 becomes
    // 1 and anything else becomes 0: the digit always changes, and the line stays valid JSON.
    badHash[at + 8] = badHash[at + 8] == '0' ? '1' : '0';
    struct Case {
        const char* what;
        std::string text;
        bool offered;  // it reads as a journal; only the rebuild finds the fault
    } cases[] = {
        {"not JSON", "{\"format\":\n", false},
        {"not a journal", "{\"hello\":1}\n", false},
        {"other rules", withHeader("rules", StageJournal::kRulesVersion + 1), false},
        {"unknown stage group", withHeader("cluster", "StageClusters/Nowhere"), false},
        {"a turn that rebuilds differently", badHash, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case set aside too, so the count of one damaged file below
        // belongs to this case alone.
        for (const std::string& name : test::FilesStartingWith(w, "stage.journal"))
            std::filesystem::remove(DataPath(w, name));
        WriteRaw(DataPath(w, StageJournal::kFileName), c.text);
        // Listens before the restart, as the journals that cannot even be offered are reported
        // while the program starts.
        TestLogSink log;
        Kill();
        if (c.offered) {
            ASSERT_NE(ResumeOffer(), nullptr);
            Press("ButtonContinue");
            EXPECT_EQ(w->ActiveScene(), "Main");
            EXPECT_EQ(SaveDataManager::Data().Gold, startRecord.Gold);
        }
        EXPECT_EQ(ResumeOffer(), nullptr);
        // One line whichever way the fault is found, at the start or only during the rebuild.
        EXPECT_EQ(log.Count("stage.journal cannot resume the stage"), 1);
        EXPECT_FALSE(w->Files()->Exists(StageJournal::kFileName));
        EXPECT_EQ(test::FilesStartingWith(w, "stage.journal.damaged-").size(), 1u);
    }
}

// The guided stage carries no staffs into its journal, so a rebuild starts from the record's own
// staff; by its last panel that record has equipped the staff the stage gives. Continuing must
// still start from the staff of the stage's start, or the rebuilt board differs at once.
TEST_F(StageResumeTest, TheGuidedStageResumedAtItsLastPanelRebuildsItsBoard) {
    SaveDataManager::Data().IsClearTutorial = false;
    SaveDataManager::SaveNow();
    // Restarts on the changed record, so the menu comes up as it does for a player who has not
    // finished the guide.
    Kill();
    const int startStaff = SaveDataManager::Data().EquipedWeaponIndex;
    GameObject* start = w->Find("CanvasMain");
    ASSERT_NE(start, nullptr);
    // Entered through the menu's own button and not through EnterStage, so the stage is set up the
    // way the game does it.
    start = start->Find("StageBooks/NormalStageTargetObject/1/StartButton");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->GetComponent<Button>()->Click());
    // The first panel shows once the deal is over.
    auto firstPanel = [] {
        InGameTutorial* t = InGameTutorial::Instance();
        GameManager* gm = GameManager::Instance();
        // The list is tested for being empty before its first panel is looked at.
        return t && gm && AtRest(*gm) && !t->PanelObject.empty() &&
               t->PanelObject[0]->ActiveInHierarchy();
    };
    ASSERT_TRUE(w.StepUntil(firstPanel, 900));
    GameManager* gm = GameManager::Instance();
    InGameTutorial* tutorial = InGameTutorial::Instance();
    gm->playerCard->OnClick();
    ASSERT_EQ(tutorial->Step, 1);
    for (int guard = 0; guard < 4000 && tutorial->Step < 7; ++guard) {
        w.Frames(1);
        ASSERT_TRUE(gm->playerCard) << "the player fell at step " << tutorial->Step;
        if (GameObject* magic = w->Find("CanvasChooseMagic"); magic && magic->ActiveInHierarchy()) {
            // The second offer, so that the staff kept is not the record's start staff.
            std::vector<Button*> offers = magic->GetComponentsInChildren<Button>();
            if (offers.size() > 1) offers[1]->Click();
            continue;
        }
        if (GameObject* gain = w->Find("CanvasWeaponGain"); gain && gain->ActiveInHierarchy()) {
            for (Button* close : gain->GetComponentsInChildren<Button>())
                if (close->Owner().Name() == "ButtonClose" && close->Click()) break;
            continue;
        }
        if (AtRest(*gm)) gm->PlayerMove({0, 1});
    }
    // The loop also ends when its guard runs out, so reaching the last step is checked separately.
    ASSERT_EQ(tutorial->Step, 7);
    ASSERT_TRUE(w.StepUntil([gm] { return Settled(*gm); }));
    w.Frames(2);
    // If the stage had given the staff the player started with, a rebuild from the wrong one would
    // pass unnoticed.
    ASSERT_NE(SaveDataManager::Data().EquipedWeaponIndex, startStaff) << "the stage gave a staff";
    const std::string hash = BoardStateHash();
    std::optional<Json> last = LastHashLine();
    ASSERT_TRUE(last);
    ASSERT_EQ((*last)["hash"], hash);

    // Created before the restart, so that it hears both the program's start and the rebuild.
    TestLogSink log;
    Kill();
    ASSERT_NE(ResumeOffer(), nullptr);
    Press("ButtonContinue");
    EXPECT_EQ(log.Count("stage.journal cannot resume the stage"), 0);
    EXPECT_EQ(w->ActiveScene(), "InGame");
    EXPECT_EQ(BoardStateHash(), hash);
    // The stage is in play again, so its journal has to remain for the next kill.
    EXPECT_TRUE(w->Files()->Exists(StageJournal::kFileName));
    // The staff's popup the player closed stays closed, and the guide stays at its last panel.
    w.Frames(60);
    GameObject* gain = w->Find("CanvasWeaponGain");
    EXPECT_FALSE(gain && gain->ActiveInHierarchy()) << "the staff's popup opened again";
    ASSERT_NE(InGameTutorial::Instance(), nullptr);
    EXPECT_EQ(InGameTutorial::Instance()->Step, 7);
}

TEST(StageJournalText, ACutLastLineIsDroppedAndNothingMayFollowTheEnd) {
    JournalHeader h;
    h.rules = StageJournal::kRulesVersion;
    h.rng = std::string(32, '0');
    h.cluster = "StageClusters/A";
    h.stage = 3;
    h.record = "{}";
    std::string text = StageJournal::HeaderLine(h) +
                       StageJournal::EntryLine({{"turn", 1}, {"move", {1, 0}}}) +
                       StageJournal::EntryLine({{"turn", 2}, {"hash", "ab"}});
    std::string why;
    // The broken line, as a kill in the middle of writing would leave it, is dropped without an
    // error, and the two complete entries before it are kept.
    std::optional<ParsedJournal> j = StageJournal::Parse(text + "{\"turn\":2,\"mo", why);
    ASSERT_TRUE(j) << why;
    EXPECT_EQ(j->header.stage, 3);
    EXPECT_EQ(j->entries.size(), 2u);
    // No end line means that the stage was still being played, which is what makes a journal one
    // to resume.
    EXPECT_FALSE(j->end);
    j = StageJournal::Parse(text + StageJournal::EndLine("won"), why);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->end, "won");
    // Here the header and entries are repeated after the end line, and the whole text is refused,
    // not just the part that follows the end.
    EXPECT_FALSE(StageJournal::Parse(text + StageJournal::EndLine("won") + text, why));
    EXPECT_FALSE(StageJournal::Parse("", why));
}

}  // namespace
}  // namespace gv
