// What a short autoplay leaves in the player's records: one history line per stage it played,
// agreeing with what it reported, each with the stage's journal kept as its replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Autoplay.h"
#include "persistence/SaveDataManager.h"
#include "persistence/StageHistory.h"
#include "persistence/StageJournal.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Keeps only the lines that begin with '{', so plain text printed between the JSON lines, such as
// a summary table, is skipped instead of failing the parse.
std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') out.push_back(Json::parse(line));
    return out;
}

// A file that cannot be opened gives an empty string, which then shows up as a failed count or
// parse in the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AutoplayRecords, EveryStagePlayedLeavesItsHistoryLineAndReplay) {
    test::TestWorld w(11, test::GameLibrary());
    SaveDataManager::LoadGameData();
    SaveDataManager::Data().IsClearTutorial = true;
    AutoplayOptions options;
    options.firstStage = 1;
    options.lastStage = 2;
    options.runs = 2;
    options.seed = 11;
    std::ostringstream out, err;
    ASSERT_EQ(RunAutoplay(w.world(), options, out, err), 0) << err.str();

    std::vector<Json> reported = Lines(out.str());
    std::vector<Json> history = Lines(ReadFile(w->Files()->Root() + "/" + StageHistory::kFileName));
    // Without this check an empty report and an empty history would agree, and the loop below
    // would test nothing.
    ASSERT_FALSE(reported.empty());
    // This has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(history.size(), reported.size());
    for (size_t i = 0; i < history.size(); ++i) {
        SCOPED_TRACE(history[i].dump());
        const Json& h = history[i];
        const Json& r = reported[i];
        // The history names the cluster with its folder and the report without it:
        // "StageClusters/Crypt" against "Crypt".
        EXPECT_EQ(h["cluster"], "StageClusters/" + r["cluster"].get<std::string>());
        EXPECT_EQ(h["stage"], r["stage"]);
        // The autoplay gives up when it cannot pay for the revive.
        EXPECT_EQ(h["result"] == "won", r["result"] == "won");
        EXPECT_EQ(h["cause"], r["cause"]);
        for (const char* key : {"turns", "kills", "gold", "enchant"})
            EXPECT_EQ(h[key], r[key]) << key;
        EXPECT_EQ(h["seed"], 11);
        EXPECT_EQ(h["endless"], false);
        EXPECT_FALSE(h["staff"].get<std::string>().empty());
        EXPECT_FALSE(h["robe"].get<std::string>().empty());
        EXPECT_EQ(h["time"].get<std::string>().size(), 20u);

        // The replay is the stage's own journal: its stage, its inputs, its end.
        ASSERT_TRUE(h["replay"].is_string());
        // The history line holds just the file's name, so the replay folder is put in front of it.
        std::string replay = ReadFile(w->Files()->Root() + "/" + StageHistory::kReplayFolder + "/" +
                                      h["replay"].get<std::string>());
        std::string why;
        std::optional<ParsedJournal> journal = StageJournal::Parse(replay, why);
        ASSERT_TRUE(journal) << why;
        EXPECT_EQ(journal->header.cluster, h["cluster"]);
        EXPECT_EQ(journal->header.stage, h["stage"]);
        EXPECT_EQ(journal->end, h["result"]);
        // Counts the journal entries that have a "move" key; contains() adds 1 or 0. The count is
        // only a lower bound: a stage of 5 turns needs at least 4 moves, since its first turn may
        // begin without one.
        int moves = 0;
        for (const nlohmann::json& e : journal->entries) moves += e.contains("move");
        EXPECT_GE(moves, h["turns"].get<int>() - 1)
            << "every turn after the first starts with a move";
    }
    // One file per history line. Two lines sharing a replay would leave the folder one file short,
    // and a replay that no line accounts for would make it one too many.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(w->Files()->Root() + "/" +
                                                                StageHistory::kReplayFolder),
                            std::filesystem::directory_iterator()),
              static_cast<long>(history.size()));
    EXPECT_FALSE(w->Files()->Exists(StageJournal::kFileName)) << "no stage is left unfinished";
}

}  // namespace
}  // namespace gv
