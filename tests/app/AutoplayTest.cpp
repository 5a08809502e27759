// The autoplay on the game's stages with the board tests' stand-in cards: it reports every stage,
// a recording replays turn for turn, a changed board is caught at its turn, and the recorded
// sessions under tests/app/golden still replay (GLOOMVAULT_WRITE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Autoplay.h"
#include "app/ProgressedRecord.h"
#include "board/BoardFixture.h"
#include "persistence/SaveDataManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"
#include "screens/SceneTemplates.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(GV_TEST_SOURCE_DIR) / "app" / "golden";

Json Table(const std::string& name, const std::vector<std::pair<std::string, int>>& cards) {
    Json list = Json::array();
    for (auto& [card, weight] : cards)
        list.push_back({{"CardName", card}, {"SwpanTurnIndex", 0}, {"ProbCulmulation", weight}});
    return {{"GenerationType", name}, {"Cards", list}};
}

// The game's data and stages, dealing the stand-in cards; a tough boss outlasts the turn limit,
// so every stage is lost through the fate choice and the revive.
std::shared_ptr<const ResourceLibrary> MakeLibrary(bool toughBoss) {
    {
        auto lib = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
        fs::path overlay = fs::path(GV_TEST_SOURCE_DIR) / "board" / "fixtures";
        for (auto& entry : fs::recursive_directory_iterator(overlay)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            lib->Add(fs::relative(entry.path(), overlay).replace_extension().generic_string(),
                     Json::parse(text.str()), entry.path().string());
        }
        lib->Add(
            "CardTables/General",
            Table("General",
                  {{"PlainCard", 10}, {"MonsterCard", 6}, {"GoldCard", 3}, {"MagicBoxCard", 1}}),
            "AutoplayTest");
        lib->Add("CardTables/Monster", Table("Monster", {{"MonsterCard", 1}}), "AutoplayTest");
        lib->Add("CardTables/Boss", Table("Boss", {{"BossCard", 1}}), "AutoplayTest");
        if (toughBoss) {
            Json boss = *lib->Document("Prefabs/Cards/BossCard");
            boss["components"][0]["Value"] = 60;
            lib->Add("Prefabs/Cards/BossCard", boss, "AutoplayTest");
        }
        lib->Finish();
        return lib;
    }
}

std::shared_ptr<const ResourceLibrary> AutoplayLibrary(bool toughBoss = false) {
    static std::shared_ptr<const ResourceLibrary> plain = MakeLibrary(false);
    static std::shared_ptr<const ResourceLibrary> tough = MakeLibrary(true);
    return toughBoss ? tough : plain;
}

struct Played {
    int code = 0;
    std::string out, err;
    std::vector<Json> stages;
};

// How a session is played: on the stand-in cards (a tough boss, some cash to start with) or on the
// game's own, and at which game speed.
struct Setup {
    bool toughBoss = false;
    int cash = 0;
    bool gameCards = false;
    float timeScale = 1;
};

Played Play(AutoplayOptions options, const std::string& record = "", Setup setup = {}) {
    test::TestWorld w(options.seed,
                      setup.gameCards ? test::GameLibrary() : AutoplayLibrary(setup.toughBoss));
    w.world().GetTime().timeScale = setup.timeScale;
    SaveDataManager::LoadGameData();
    if (!record.empty()) {
        SaveDataManager::Data() = SaveDataManager::FromJsonText(record);
    } else {
        SaveDataManager::Data().IsClearTutorial = true;
        SaveDataManager::Data().Cash = setup.cash;
    }
    std::ostringstream out, err;
    Played p;
    p.code = RunAutoplay(w.world(), options, out, err);
    p.out = out.str();
    p.err = err.str();
    std::istringstream lines(p.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') p.stages.push_back(Json::parse(line));
    return p;
}

Played Replay(const std::string& path, Setup setup = {}) {
    std::string error;
    std::optional<AutoplayHeader> header = ReadAutoplayHeader(path, error);
    EXPECT_TRUE(header) << error;
    if (!header) return {};
    AutoplayOptions options;
    options.seed = header->seed;
    options.firstStage = header->firstStage;
    options.lastStage = header->lastStage;
    options.runs = header->runs;
    options.player = header->player;
    options.endless = header->endless;
    options.replayPath = path;
    return Play(options, header->record, setup);
}

TEST(Autoplay, ReportsEveryStageAndARecordingReplaysTurnForTurn) {
    test::TempDir dir;
    AutoplayOptions options;
    options.firstStage = 1;
    options.lastStage = 3;
    options.runs = 2;
    options.seed = 11;
    options.recordPath = dir.File("session.jsonl");
    Played played = Play(options);
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_FALSE(played.stages.empty());
    for (const Json& stage : played.stages) {
        for (const char* key :
             {"run", "cluster", "stage", "result", "turns", "kills", "gold", "enchant", "cause"})
            EXPECT_TRUE(stage.contains(key)) << key << " in " << stage.dump();
        EXPECT_NE(stage["result"], "stuck") << stage.dump();
    }
    EXPECT_EQ(played.stages.front()["stage"], 1);
    EXPECT_EQ(played.stages.front()["cluster"], "Crypt");
    EXPECT_NE(played.out.find("win%"), std::string::npos) << "the summary table";

    Played replayed = Replay(options.recordPath);
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(replayed.stages, played.stages);
    EXPECT_NE(replayed.out.find("every turn matched"), std::string::npos);
}

TEST(Autoplay, AReplayStopsAtTheFirstTurnWhoseBoardDiffers) {
    test::TempDir dir;
    AutoplayOptions options;
    options.lastStage = 1;
    options.seed = 5;
    options.recordPath = dir.File("session.jsonl");
    ASSERT_EQ(Play(options).code, 0);
    std::ifstream in(options.recordPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    int hashes = 0, changedTurn = 0;
    for (std::string& line : lines) {
        Json entry = Json::parse(line);
        if (entry.contains("hash") && ++hashes == 3) {
            entry["hash"] = "0000000000000000";
            changedTurn = entry["turn"].get<int>();
            line = entry.dump();
        }
    }
    ASSERT_GE(hashes, 3);
    std::ofstream(options.recordPath) << [&] {
        std::string all;
        for (auto& l : lines) all += l + "\n";
        return all;
    }();
    Played replayed = Replay(options.recordPath);
    EXPECT_EQ(replayed.code, 1);
    EXPECT_NE(
        replayed.err.find("stage 1 turn " + std::to_string(changedTurn) + ": the board differs"),
        std::string::npos)
        << replayed.err;

    std::ofstream(dir.File("broken.jsonl")) << "not a session\n";
    std::string error;
    EXPECT_FALSE(ReadAutoplayHeader(dir.File("broken.jsonl"), error));
    EXPECT_NE(error.find("broken.jsonl"), std::string::npos);
}

TEST(Autoplay, EachStageOnItsOwnForANewAndAProgressedPlayerAndTheirRecordingsReplay) {
    test::TempDir dir;
    for (const char* player : {"new", "progressed"}) {
        SCOPED_TRACE(player);
        AutoplayOptions options;
        options.player = player;
        options.firstStage = 2;
        options.lastStage = 3;
        options.runs = 2;
        options.seed = 13;
        options.recordPath = dir.File(std::string(player) + ".jsonl");
        Played played = Play(options);
        ASSERT_EQ(played.code, 0) << played.err;
        // Every run of every stage in the range, each entered on its own; a progressed player
        // plays stage 1 only for its pay, which is not reported.
        ASSERT_EQ(played.stages.size(), 4u) << played.out;
        for (size_t i = 0; i < played.stages.size(); ++i) {
            EXPECT_EQ(played.stages[i]["stage"], i < 2 ? 2 : 3);
            EXPECT_EQ(played.stages[i]["run"], int(i % 2) + 1);
            EXPECT_EQ(played.stages[i]["player"], player);
        }
        bool progressed = std::string(player) == "progressed";
        EXPECT_EQ(played.err.find("progressed record") != std::string::npos, progressed)
            << played.err;
        Played replayed = Replay(options.recordPath);
        EXPECT_EQ(replayed.code, 0) << replayed.err;
        EXPECT_EQ(replayed.stages, played.stages);
    }
}

TEST(Autoplay, AContinuingPlayerCarriesEachRunOnFromStageOneUntilItsFirstLoss) {
    test::TempDir dir;
    AutoplayOptions options;
    options.player = "continuing";
    options.firstStage = 2;
    options.lastStage = 4;  // the Crypt's last two stages, then the Sewers entered from the menu
    options.runs = 3;
    options.seed = 17;
    options.recordPath = dir.File("continuing.jsonl");
    Played played = Play(options);
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_FALSE(played.stages.empty()) << played.out;
    // Stage 1 is played for its win but not reported; within a run the stages follow one
    // another, and a stage is only reached by winning the one before it.
    std::map<int, std::vector<Json>> runs;
    for (const Json& stage : played.stages) {
        EXPECT_EQ(stage["player"], "continuing");
        runs[stage["run"].get<int>()].push_back(stage);
    }
    for (auto& [run, stages] : runs) {
        SCOPED_TRACE(run);
        EXPECT_EQ(stages.front()["stage"], 2);
        for (size_t i = 1; i < stages.size(); ++i) {
            EXPECT_EQ(stages[i]["stage"], stages[i - 1]["stage"].get<int>() + 1);
            EXPECT_EQ(stages[i - 1]["result"], "won");
        }
    }
    Played replayed = Replay(options.recordPath);
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(replayed.stages, played.stages);
}

TEST(ProgressedRecord, SpendsOneLevelAtATimeOnTheCheapestUpgradeAndNeverOverspends) {
    test::TestWorld w(3, test::GameLibrary());
    SaveDataManager::LoadGameData();
    RegisterGameScenes();
    w.world().LoadSceneNow("InGame");
    ASSERT_TRUE(PlayerStatManager::Instance() && WeaponManager::Instance() &&
                SkillManager::Instance());
    SaveData base;
    base.IsClearTutorial = true;
    base.Weapons[1].IsPurchased = true;
    EquipForPlay(base, true);
    EXPECT_EQ(base.EquipedWeaponIndex, 1) << "the tutorial's staff";
    int equipped = 0;
    for (int slot : base.EquipedSkillIndex) equipped += slot >= 0;
    EXPECT_EQ(equipped, 3);

    // Nothing paid: nothing bought. A little: one level of each 15-gold stat, the
    // cheapest, taken in turn.
    ProgressedPlan none = SpendOnCheapestUpgrades(base, {}, 2);
    EXPECT_EQ(none.record.HealthLevel + none.record.SpellDmgLevel + none.record.DeathLevel, 0);
    EXPECT_EQ(none.record.ClearStageIndex, 2);
    ProgressedPlan some = SpendOnCheapestUpgrades(base, {44, 0}, 3);
    EXPECT_EQ(some.record.HealthLevel, 1);
    EXPECT_EQ(some.record.SpellDmgLevel, 1);
    EXPECT_EQ(some.record.Gold, 14) << "left over, too little for a third level";
    // A lot: the prices rise, so the money spreads over more kinds, and none goes below zero.
    ProgressedPlan lots = SpendOnCheapestUpgrades(base, {3000, 40}, 9);
    EXPECT_GT(lots.record.HealthLevel, 10);
    EXPECT_LE(std::abs(lots.record.HealthLevel - lots.record.SpellDmgLevel), 1);
    EXPECT_GE(lots.record.Gold, 0);
    EXPECT_GE(lots.record.Enchant, 0);
    // The spent record stays loaded: what is left buys no further health level.
    PlayerStatManager* stats = PlayerStatManager::Instance();
    EXPECT_TRUE(lots.record.Gold < stats->GetHealthUpgradeCoinPrice() ||
                lots.record.Enchant < stats->GetHealthUpgradeEnchantPrice());
    // The base record itself is left as it was.
    EXPECT_EQ(base.HealthLevel, 0);
}

TEST(Autoplay, TheRecordedSessionsStillReplay) {
    struct Golden {
        const char* file;
        uint64_t seed;
        int last, runs;
        bool toughBoss;
        int cash;
    };
    const Golden sessions[] = {{"crypt-seed7.jsonl", 7, 3, 2, false, 0},
                               {"crypt-seed42.jsonl", 42, 3, 1, false, 0},
                               {"crypt-losses-seed3.jsonl", 3, 2, 3, true, 60}};
    bool write = std::getenv("GLOOMVAULT_WRITE_GOLDEN") != nullptr;
    for (const Golden& g : sessions) {
        std::string path = (kGolden / g.file).string();
        if (write) {
            AutoplayOptions options;
            options.seed = g.seed;
            options.lastStage = g.last;
            options.runs = g.runs;
            options.recordPath = path;
            ASSERT_EQ(Play(options, "", {.toughBoss = g.toughBoss, .cash = g.cash}).code, 0);
        }
        ASSERT_TRUE(fs::exists(path)) << path;
        Played replayed = Replay(path, {.toughBoss = g.toughBoss});
        EXPECT_EQ(replayed.code, 0) << g.file << ": " << replayed.err;
        // A turn's outcome does not hang on how long a frame is: the same session replays at
        // the faster game speeds, and with the long frames of a stalled device at 3x.
        for (float scale : {2.0f, 3.0f, 6.0f, 18.0f}) {
            Played faster = Replay(path, {.toughBoss = g.toughBoss, .timeScale = scale});
            EXPECT_EQ(faster.code, 0) << g.file << " at " << scale << "x: " << faster.err;
            EXPECT_EQ(faster.stages, replayed.stages) << g.file << " at " << scale << "x";
        }
    }
}

// The game's own cards, staffs and stages (lunging monsters, turning traps, chained bombs, the
// wind staff's push, the endless bosses): a session played at 1x replays turn for turn at 3x, the
// fastest game speed, and with the 0.1 s frames of a stalled device at 1x.
TEST(Autoplay, TheGamesOwnStagesPlayTheSameAtEveryGameSpeed) {
    struct Session {
        const char* player;
        int first, last;
        bool endless;
        uint64_t seed;
    };
    const Session sessions[] = {{"new", 1, 2, false, 23},
                                {"progressed", 1, 4, false, 24},
                                {"progressed", 17, 17, true, 24}};
    test::TempDir dir;
    for (const Session& s : sessions) {
        std::string name = std::string(s.player) + "-" + std::to_string(s.first);
        SCOPED_TRACE(name);
        AutoplayOptions options;
        options.player = s.player;
        options.firstStage = s.first;
        options.lastStage = s.last;
        options.endless = s.endless;
        options.seed = s.seed;
        options.recordPath = dir.File(name + ".jsonl");
        Played played = Play(options, "", {.gameCards = true});
        ASSERT_EQ(played.code, 0) << played.err;
        ASSERT_FALSE(played.stages.empty());
        for (float scale : {3.0f, 6.0f}) {
            Played faster = Replay(options.recordPath, {.gameCards = true, .timeScale = scale});
            EXPECT_EQ(faster.code, 0) << scale << "x: " << faster.err;
            EXPECT_EQ(faster.stages, played.stages) << scale << "x";
        }
    }
}

}  // namespace
}  // namespace gv
