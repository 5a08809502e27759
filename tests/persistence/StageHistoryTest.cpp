// The stage history on real files: a line cut off anywhere by a kill is skipped (and reported
// once), the next entry still lands on a line of its own, the index gives the same figures as
// counting the whole file, and the list of recent stages keeps twenty with their replay files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "persistence/StageHistory.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Builds entries with fixed kills and gold, so that totals can be worked out by hand, and plays
// them through the history kept in a test world's files. The tests plant raw bytes or append
// entries, then look at the figures from the world's own history. The first two also load a fresh
// StageHistory, which has just the files to go on, and hold the result against ReadAll over the
// whole text. Order matters: damaged bytes are written before the first Load, and the fresh object
// is loaded after the appends.
HistoryEntry Entry(int stage, const std::string& result, int turns, bool endless = false) {
    HistoryEntry e;
    e.time = HistoryTime(1'800'000'000.0 + stage * 60 + turns);
    e.cluster = endless ? "StageClusters/Infinity1" : "StageClusters/Crypt";
    e.name = endless ? "Endless Crypt" : "Crypt " + std::to_string(stage);
    e.stage = stage;
    e.endless = endless;
    e.result = result;
    // Every result except "won" gets the cause "health", "given up" included.
    e.cause = result == "won" ? "" : "health";
    e.turns = turns;
    e.kills = 2;
    e.gold = 10;
    e.enchant = 1;
    e.staff = "Normal Staff";
    e.robe = "Novice Robe";
    e.seed = 7;
    return e;
}

// An unindented dump() stays on one line, so an entry is one line of the file and its last byte is
// the line break.
std::string Line(const HistoryEntry& e) { return e.ToJson().dump() + "\n"; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before a
// test goes on to load them. Binary mode keeps byte offsets exact.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(StageHistory, ALineCutOffAnywhereIsSkippedOnceAndTheNextEntryStartsAFreshLine) {
    std::string first = Line(Entry(1, "won", 12));
    std::string cut = Line(Entry(2, "lost", 30));
    struct Case {
        size_t at;
        bool whole;  // only the line break was lost: the entry still counts
    };
    // Byte 1 leaves just the opening brace and the half cut leaves broken JSON. Dropping the last
    // byte takes away just the "\n" that Line added, so the JSON is still complete.
    for (Case c : {Case{1, false}, Case{cut.size() / 2, false}, Case{cut.size() - 1, true}}) {
        SCOPED_TRACE("cut at byte " + std::to_string(c.at));
        test::TestWorld w;
        TestLogSink log;
        IFiles& files = *w->Files();
        std::string path = files.Root() + "/" + StageHistory::kFileName;
        WriteFile(path, first + cut.substr(0, c.at));
        int counted = c.whole ? 2 : 1;
        StageHistory& history = StageHistory::Of(w.world());
        // Kept as a reference on purpose: the check after Append reads the same object again and
        // expects it to have grown by one.
        const HistoryStats& stats = history.Load(files);
        EXPECT_EQ(stats.played, counted);
        EXPECT_EQ(history.SkippedLines(), c.whole ? 0 : 1);
        EXPECT_EQ(log.Count("incomplete"), c.whole ? 0 : 1);

        ASSERT_TRUE(history.Append(files, Entry(3, "won", 9)));
        EXPECT_EQ(stats.played, counted + 1);
        std::string text = ReadFile(path);
        std::string added = Line(Entry(3, "won", 9));
        // Takes one byte more than the added entry. That byte must be a line break, which the cut
        // file did not end with, so Append has to supply it.
        EXPECT_EQ(text.substr(text.size() - added.size() - 1), "\n" + added) << "a line of its own";

        // A later start counts the same through the index and reports nothing again; counting
        // the whole file from scratch agrees.
        log.Clear();
        StageHistory later;
        EXPECT_EQ(later.Load(files).played, counted + 1);
        EXPECT_EQ(log.Count("skipped"), 0);
        int skipped = 0;
        // The cut line is still in the file, so a count from scratch meets it again even though
        // the later Load stayed silent.
        EXPECT_EQ(StageHistory::ReadAll(text, &skipped).played, counted + 1);
        EXPECT_EQ(skipped, c.whole ? 0 : 1);
    }
}

TEST(StageHistory, TheIndexGivesTheFiguresOfTheWholeFileAndIsRebuiltWhenTheFileWasReplaced) {
    test::TestWorld w;
    IFiles& files = *w->Files();
    // Seven entries with 2 kills and 10 gold each give the 14 and 70 below; the wins are those
    // with 18, 14 and 16 turns.
    std::vector<HistoryEntry> played = {Entry(1, "lost", 30), Entry(1, "won", 18),
                                        Entry(1, "won", 14),  Entry(2, "given up", 22),
                                        Entry(9, "lost", 41, true), Entry(9, "lost", 57, true),
                                        Entry(1, "won", 16)};
    for (const HistoryEntry& e : played) ASSERT_TRUE(StageHistory::Of(w.world()).Append(files, e));

    StageHistory reopened;
    const HistoryStats& s = reopened.Load(files);
    EXPECT_EQ(s.played, 7);
    EXPECT_EQ(s.won, 3);
    EXPECT_EQ(s.kills, 14);
    EXPECT_EQ(s.gold, 70);
    // Records are keyed by cluster, "#" and stage number. Crypt 1 was played 4 times and won 3,
    // hence 75 percent. Its best is the lowest winning count, 14, which the later win in 16 must
    // not replace.
    const StageRecord& crypt1 = s.stages.at("StageClusters/Crypt#1");
    EXPECT_EQ(crypt1.played, 4);
    EXPECT_EQ(crypt1.won, 3);
    EXPECT_EQ(crypt1.WinPercent(), 75);
    EXPECT_EQ(crypt1.bestTurns, 14);
    EXPECT_EQ(s.stages.at("StageClusters/Crypt#2").bestTurns, 0) << "no win yet";
    // Endless runs are measured by the longest one, here 57 out of 41 and 57.
    EXPECT_EQ(s.stages.at("StageClusters/Infinity1#9").longestRun, 57);
    ASSERT_EQ(s.recent.size(), 7u);
    // The list runs from oldest to newest: the last entry appended is at the back.
    EXPECT_EQ(s.recent.back().turns, 16);
    EXPECT_EQ(s.recent.front().cause, "health");
    std::string text = ReadFile(w->Files()->Root() + "/" + StageHistory::kFileName);
    EXPECT_EQ(StageHistory::ReadAll(text).ToJson(), s.ToJson());

    // A history put back from elsewhere does not match the index: it is counted anew.
    WriteFile(w->Files()->Root() + "/" + StageHistory::kFileName, Line(Entry(2, "won", 11)));
    StageHistory replaced;
    // One entry, not seven or eight: nothing of the old index may be added to the new file's
    // figures.
    EXPECT_EQ(replaced.Load(files).played, 1);
    EXPECT_EQ(replaced.Load(files).stages.at("StageClusters/Crypt#2").bestTurns, 11);
}

TEST(StageHistory, TheRecentListKeepsTwentyAndRemovesTheReplayOfTheOneThatFellOff) {
    test::TestWorld w;
    IFiles& files = *w->Files();
    ASSERT_TRUE(files.MakeDirectory(StageHistory::kReplayFolder));
    for (int i = 1; i <= 22; ++i) {
        HistoryEntry e = Entry(1, "won", i);
        e.replay = "r" + std::to_string(i) + ".journal";
        // The replay exists before its entry is appended, so a file missing at the end was removed
        // by the history.
        ASSERT_TRUE(files.Write(std::string(StageHistory::kReplayFolder) + "/" + e.replay, "x"));
        ASSERT_TRUE(StageHistory::Of(w.world()).Append(files, e));
    }
    const HistoryStats& s = StageHistory::Of(w.world()).Load(files);
    ASSERT_EQ(s.recent.size(), 20u);
    // 22 entries less the 20 kept means r1 and r2 fell off, leaving r3 as the oldest.
    EXPECT_EQ(s.recent.front().replay, "r3.journal");
    EXPECT_EQ(s.played, 22) << "the totals still count every stage";
    for (int i = 1; i <= 22; ++i)
        EXPECT_EQ(files.Exists("replays/r" + std::to_string(i) + ".journal"), i > 2) << i;
}

}  // namespace
}  // namespace gv
