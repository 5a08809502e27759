#pragma once
// StageHistory: the player's record of every finished stage, one JSON line per stage in
// "history.jsonl" in the private data directory, and what the Records screen shows of it
// (totals, per stage results, the longest endless runs and the last stages played).
//
// A line is appended whole, so a kill leaves at worst one torn line at the end; it is skipped
// and reported once (its line is ended then, so the next entry starts on a fresh line). The statistics are kept in
// "history.index.json" together with how many bytes of the history they cover, so opening the
// Records screen parses only the lines written since the index (none, usually) instead of the
// whole file. The last entries' replay files live under "replays/"; an entry that falls off the
// list takes its replay file with it.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Fields.h"

namespace gv {

class IFiles;
class World;

// One finished stage as the history line holds it.
struct HistoryEntry {
    std::string time;     // UTC, "2026-12-25T09:40:04Z"
    std::string cluster;  // resource path of the cluster, "StageClusters/Crypt"
    std::string name;     // the stage's name when it was played
    int stage = 0;        // StageIndex
    bool endless = false;
    std::string result;  // "won", "lost" or "given up"
    std::string cause;   // of a loss: "health" or "turns"; empty for a win
    int turns = 0, kills = 0, gold = 0, enchant = 0;
    std::string staff, robe;
    uint64_t seed = 0;
    std::string replay;  // file name under "replays/", empty when none was kept

    bool Won() const { return result == "won"; }
    // The line's object, keys in the order above.
    nlohmann::ordered_json ToJson() const;
    // nullopt when a required field is missing or of the wrong type.
    static std::optional<HistoryEntry> FromJson(const Json& line);
};

// Results of one stage (normal clusters) or one endless cluster.
struct StageRecord {
    std::string name;
    int stage = 0;
    bool endless = false;
    int played = 0, won = 0;
    int bestTurns = 0;    // fewest turns of a win; 0 before the first win
    int longestRun = 0;   // endless: most turns of a run
    int WinPercent() const { return played ? (won * 100 + played / 2) / played : 0; }
};

struct HistoryStats {
    static constexpr size_t kRecentCount = 20;

    int played = 0, won = 0;
    long long kills = 0, gold = 0;
    // Keyed by cluster path and stage index ("StageClusters/Crypt#1"); ordered by that key.
    std::map<std::string, StageRecord> stages;
    std::deque<HistoryEntry> recent;  // oldest first, at most kRecentCount

    // Counts the entry in; returns the entry that fell off the recent list, if one did.
    std::optional<HistoryEntry> Add(const HistoryEntry& entry);
    nlohmann::ordered_json ToJson() const;
    static HistoryStats FromJson(const Json& json);
    static std::string KeyOf(const HistoryEntry& entry);
};

class StageHistory {
public:
    static constexpr const char* kFileName = "history.jsonl";
    static constexpr const char* kIndexName = "history.index.json";
    static constexpr const char* kReplayFolder = "replays";

    // The history of the World's data directory (one per World, loaded on first use).
    static StageHistory& Of(World& world);

    // Brings the statistics up to date with the file. The first call in a World reads the index
    // and the lines after it; later calls cost nothing, since this game is the only writer.
    const HistoryStats& Load(IFiles& files);
    // Appends the entry as one line, counts it in and rewrites the index; an entry pushed off
    // the recent list has its replay file removed. False (and a log line) when the line could
    // not be written.
    bool Append(IFiles& files, const HistoryEntry& entry);

    // Lines skipped since this World started (torn or unreadable).
    int SkippedLines() const { return skipped; }

    // Reads a whole history text from scratch (what Load does without an index).
    static HistoryStats ReadAll(const std::string& text, int* skipped = nullptr);

private:
    void ParseFrom(const std::string& text, size_t from);
    // Counts one line in, or skips it with a warning (finished: it had its line break).
    void CountLine(std::string_view line, size_t at, bool finished);
    void WriteIndex(IFiles& files);

    bool loaded = false;
    HistoryStats stats;
    size_t coveredBytes = 0;  // of the file, all counted in stats
    std::string tail;         // the last bytes of what stats covers
    int skipped = 0;
};

// A UTC time as history text.
std::string HistoryTime(double utcSeconds);

}  // namespace gv
