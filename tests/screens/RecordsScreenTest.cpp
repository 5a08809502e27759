// The Records screen as a player reaches it: from the main menu's button, showing the totals,
// the last stages newest first a page at a time, and every stage's results; back to the menu.
// A stage played to its end and watched again from its row ends on the very board it was played
// to and leaves every file the player keeps as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Autoplay.h"
#include "board/BoardHash.h"
#include "board/GameManager.h"
#include "board/InGameTutorial.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "persistence/StageHistory.h"
#include "progression/WeaponManager.h"
#include "screens/MenuScenes.h"
#include "screens/RecordsScreen.h"
#include "screens/ReplayWatch.h"
#include "support/ScreenTap.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

HistoryEntry Played(int stage, const std::string& name, const std::string& result, int turns,
                    bool endless = false) {
    HistoryEntry e;
    e.time = HistoryTime(1'800'000'000.0 + turns * 60);
    e.cluster = endless ? "StageClusters/Infinity1" : "StageClusters/Crypt";
    e.name = name;
    e.stage = stage;
    e.endless = endless;
    e.result = result;
    e.cause = result == "won" ? "" : "health";
    e.turns = turns;
    e.kills = 3;
    e.gold = 20;
    return e;
}

// What a stored record holds of the player's progress: its clock fields (the last-played stamp,
// the video cooldown) run on with the wall clock and are written with any later save.
nlohmann::json Progress(const std::optional<std::string>& fileText) {
    if (!fileText) return nullptr;
    nlohmann::json record = nlohmann::json::parse(SaveDataManager::Decrypt(*fileText));
    record.erase("LastTime");
    record.erase("RVCoolTime");
    return record;
}

class RecordsScreenTest : public ::testing::Test {
protected:
    void WriteHistory(const std::vector<HistoryEntry>& entries) {
        std::ofstream out(w->Files()->Root() + "/" + StageHistory::kFileName);
        for (const HistoryEntry& e : entries) out << e.ToJson().dump() << "\n";
    }
    // Enters the Records screen from the main menu's button.
    RecordsScreen* Open() {
        SaveDataManager::Data().IsClearTutorial = true;
        RegisterMenuScenes();
        w->LoadSceneNow("Main");
        w.Frames(60);  // the fade in, which holds the pointer
        test::TapDrawn(w, w->Find("ButtonRecords"));
        EXPECT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "Records"; }));
        w.Frames(60);
        return w->FindObjectOfType<RecordsScreen>();
    }
    std::string TextOf(const char* path) {
        GameObject* o = w->Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(none)";
    }
    test::TestWorld w{7, test::GameLibrary()};
};

TEST_F(RecordsScreenTest, TheMenuButtonOpensTheHistoryNewestFirstAPageAtATime) {
    std::vector<HistoryEntry> history;
    for (int i = 1; i <= 8; ++i) history.push_back(Played(1, "Crypt Gate", i % 2 ? "lost" : "won", 10 + i));
    history.push_back(Played(9, "Endless Crypt", "given up", 44, true));
    history.push_back(Played(2, "Crypt Hall", "won", 25));
    WriteHistory(history);

    RecordsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("TextTotals"), "Played 10   Won 5\nKills 30   Gold earned 200");
    EXPECT_EQ(screen->CurrentView(), RecordsScreen::View::Recent);
    std::vector<std::string> rows = screen->RowTexts();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "Crypt Hall\nwon · 01-15 08:25\n25 turns · 3 kills · 20 gold");
    EXPECT_EQ(rows[1], "Endless Crypt\ngiven up (health) · 01-15 08:44\n44 turns · 3 kills · 20 gold");
    EXPECT_EQ(TextOf("TextPage"), "1/2");

    test::TapDrawn(w, w->Find("ButtonNext"));
    EXPECT_EQ(screen->RowTexts().size(), 3u);
    EXPECT_EQ(screen->RowTexts().back(), "Crypt Gate\nlost (health) · 01-15 08:11\n11 turns · 3 kills · 20 gold");

    test::TapDrawn(w, w->Find("ButtonTabStages"));
    rows = screen->RowTexts();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Crypt Gate\nWon 4 of 8 (50%)\nbest win in 12 turns");
    EXPECT_EQ(rows[1], "Crypt Hall\nWon 1 of 1 (100%)\nbest win in 25 turns");
    EXPECT_EQ(rows[2], "Endless Crypt\n1 run\nlongest 44 turns") << "endless clusters come last";

    test::TapDrawn(w, w->Find("ButtonBack"));
    EXPECT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "Main"; }));
}

TEST_F(RecordsScreenTest, AFirstVisitSaysNothingWasPlayedYet) {
    RecordsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(w->Find("TextEmpty")->ActiveInHierarchy());
    EXPECT_TRUE(screen->RowTexts().empty());
    EXPECT_EQ(TextOf("TextTotals"), "Played 0   Won 0\nKills 0   Gold earned 0");
}

// The game speed a stage was played at, and the one it is watched at (the bar's speed button
// steps 1x, 2x, 3x): a turn plays out the same however long its frames are. The guided first
// stage is watched without its guide's panels, which teach a player at the board.
struct Speeds {
    int played, watched;
    bool guided = false;
};

class WatchingTest : public RecordsScreenTest, public ::testing::WithParamInterface<Speeds> {};

TEST_P(WatchingTest, TheNewestStageEndsOnTheBoardItWasPlayedTo) {
    SaveDataManager::LoadGameData();
    SaveDataManager::Data().IsClearTutorial = !GetParam().guided;
    AutoplayOptions options;
    options.firstStage = options.lastStage = 1;
    std::ostringstream out, err;
    w->GetTime().timeScale = static_cast<float>(GetParam().played);
    ASSERT_EQ(RunAutoplay(w.world(), options, out, err), 0) << err.str();
    w->GetTime().timeScale = 1;
    GameManager* played = GameManager::Instance();
    ASSERT_TRUE(played && played->StageOutcome() != GameManager::Outcome::None) << out.str();
    const std::string finalBoard = BoardStateHash();
    const int finalTurn = played->turnCount;
    // Since then the player has equipped another staff at the blacksmith (the guided stage also
    // equips the staff it gives): the watched stage still starts with the staff it was played with.
    SaveData& now = SaveDataManager::Data();
    now.IsClearTutorial = true;
    ASSERT_GT(now.Weapons.size(), 1u);
    now.EquipedWeaponIndex = (now.EquipedWeaponIndex + 1) % static_cast<int>(now.Weapons.size());
    now.Weapons[static_cast<size_t>(now.EquipedWeaponIndex)].IsPurchased = true;
    SaveDataManager::SaveNow();
    WeaponManager::Instance()->LoadRecord();
    const std::optional<std::string> history = w->Files()->Read(StageHistory::kFileName);
    const std::optional<std::string> record = w->Files()->Read(SaveDataManager::kFileName);
    ASSERT_TRUE(history && record);

    RecordsScreen* screen = Open();
    ASSERT_TRUE(screen && screen->RowTexts().size() == 1u);
    test::TapDrawn(w, screen->Owner().Find("Rows/Row0/ButtonWatch"));
    ASSERT_TRUE(
        w.StepUntil([&] { return w->ActiveScene() == "InGame" && GameManager::Instance(); }));
    ReplayControls* controls = w->FindObjectOfType<ReplayControls>();
    ASSERT_NE(controls, nullptr);
    w.Frames(60);  // the fade in, which holds the pointer
    for (int speed = 1; speed < GetParam().watched; ++speed)
        test::TapDrawn(w, controls->Owner().Find("Bar/ButtonSpeed"));
    auto barText = [controls](const char* path) {
        GameObject* o = controls->Owner().Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(none)";
    };
    EXPECT_EQ(barText("Bar/ButtonSpeed/Text"), std::to_string(GetParam().watched) + "x");
    bool guideShown = false;
    ASSERT_TRUE(w.StepUntil(
        [&] {
            if (InGameTutorial* guide = InGameTutorial::Instance())
                for (GameObject* panel : guide->PanelObject)
                    guideShown = guideShown || panel->ActiveInHierarchy();
            return controls->Finished() || controls->DifferingTurn();
        },
        60 * 60 * 10));
    EXPECT_FALSE(guideShown) << "a guide's panel over the watched board";
    EXPECT_EQ(controls->DifferingTurn(), 0);
    GameObject* mismatch = controls->Owner().Find("PanelMessage");
    EXPECT_FALSE(mismatch && mismatch->ActiveInHierarchy()) << barText("PanelMessage/TextMessage");
    EXPECT_GT(controls->Applied(), 0u);
    EXPECT_EQ(GameManager::Instance()->turnCount, finalTurn);
    EXPECT_EQ(BoardStateHash(), finalBoard);

    test::TapDrawn(w, controls->Owner().Find("Bar/ButtonExit"));
    ASSERT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "Records"; }));
    EXPECT_EQ(w->Files()->Read(StageHistory::kFileName), history) << "watching is not playing";
    EXPECT_EQ(Progress(w->Files()->Read(SaveDataManager::kFileName)), Progress(record));
    screen = w->FindObjectOfType<RecordsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RowTexts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WatchingTest,
                         ::testing::Values(Speeds{1, 1}, Speeds{1, 3}, Speeds{3, 1},
                                           Speeds{1, 3, true}),
                         [](const ::testing::TestParamInfo<Speeds>& info) {
                             return std::string(info.param.guided ? "Guided" : "") + "Played" +
                                    std::to_string(info.param.played) + "xWatched" +
                                    std::to_string(info.param.watched) + "x";
                         });

}  // namespace
}  // namespace gv
