/*
 * Keeps the stage history as an append-only text and a set of running totals computed from it.
 * Load restores the totals from the index if that still fits the text, then parses the remaining
 * lines; Append loads first, adds a line, counts it and rewrites the index. Both paths count
 * through HistoryStats::Add, so a recount from scratch follows the same rules. The history is the
 * source and the index only a shortcut: coveredBytes, tail and stats describe the same stretch of
 * text and have to change together.
 */
#include "persistence/StageHistory.h"

#include <algorithm>
#include <ctime>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Ports.h"
#include "engine/World.h"

namespace gv {

namespace {

// The index remembers the end of what it covers, to notice a history replaced behind its back.
constexpr size_t kTailBytes = 64;

// Gives at most the last 64 bytes before end: for end 100 the bytes 36 to 99, for end 10 the bytes
// 0 to 9. Callers keep end within the text, since a start beyond it makes substr throw.
std::string TailOf(const std::string& text, size_t end) {
    size_t from = end > kTailBytes ? end - kTailBytes : 0;
    return text.substr(from, end - from);
}

// A missing key, a null or a wrong type gives false and leaves out untouched, so an optional field
// keeps its default.
template <class T>
bool Take(const Json& line, const char* key, T& out) {
    auto it = line.find(key);
    if (it == line.end()) return false;
    try {
        out = it->get<T>();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

enum class Need { Required, Optional, NullWhenEmpty };

// Every field of a history line in the line's order, for writing and reading alike. An entry
// without one of the required fields is not a stage entry; an empty cause or replay is written
// as null.
template <class Entry, class Visit>
void EachField(Entry& e, Visit&& visit) {
    visit("time", e.time, Need::Required);
    visit("cluster", e.cluster, Need::Required);
    visit("name", e.name, Need::Optional);
    visit("stage", e.stage, Need::Required);
    visit("endless", e.endless, Need::Optional);
    visit("result", e.result, Need::Required);
    visit("cause", e.cause, Need::NullWhenEmpty);
    visit("turns", e.turns, Need::Required);
    visit("kills", e.kills, Need::Optional);
    visit("gold", e.gold, Need::Optional);
    visit("enchant", e.enchant, Need::Optional);
    visit("staff", e.staff, Need::Optional);
    visit("robe", e.robe, Need::Optional);
    visit("seed", e.seed, Need::Optional);
    visit("replay", e.replay, Need::NullWhenEmpty);
}

}  // namespace

std::string HistoryTime(double utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    // Fills the caller's own structure rather than a static buffer shared between calls.
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

nlohmann::ordered_json HistoryEntry::ToJson() const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    EachField(*this, [&line](const char* key, const auto& value, Need need) {
        // The visitor is compiled for numbers and switches too, which have no empty(), so the test
        // must be left out for them at compile time.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
            if (need == Need::NullWhenEmpty && value.empty()) {
                line[key] = nullptr;
                return;
            }
        }
        line[key] = value;
    });
    return line;
}

std::optional<HistoryEntry> HistoryEntry::FromJson(const Json& line) {
    if (!line.is_object()) return std::nullopt;
    HistoryEntry e;
    bool ok = true;
    // A null cause or replay is no error: the field stays empty.
    EachField(e, [&](const char* key, auto& value, Need need) {
        // Take stands first in the condition so that it runs for optional fields as well; need
        // only decides whether a failure rejects the line.
        if (!Take(line, key, value) && need == Need::Required) ok = false;
    });
    if (!ok) return std::nullopt;
    return e;
}

std::string HistoryStats::KeyOf(const HistoryEntry& entry) {
    return entry.cluster + "#" + std::to_string(entry.stage);
}

std::optional<HistoryEntry> HistoryStats::Add(const HistoryEntry& entry) {
    ++played;
    if (entry.Won()) ++won;
    kills += entry.kills;
    gold += entry.gold;
    StageRecord& s = stages[KeyOf(entry)];
    // The latest name wins, but an entry without a name doesn't blank the one already known.
    if (!entry.name.empty()) s.name = entry.name;
    s.stage = entry.stage;
    s.endless = entry.endless;
    ++s.played;
    if (entry.Won()) {
        ++s.won;
        // 0 means no win yet and must not count as the best: wins in 14, 11 and 12 turns leave 11.
        if (s.bestTurns == 0 || entry.turns < s.bestTurns) s.bestTurns = entry.turns;
    }
    if (entry.endless) s.longestRun = std::max(s.longestRun, entry.turns);
    recent.push_back(entry);
    // One entry comes in per call, so dropping one is enough: the 21st makes the size 21 and
    // pushes out the oldest.
    if (recent.size() <= kRecentCount) return std::nullopt;
    HistoryEntry dropped = std::move(recent.front());
    recent.pop_front();
    return dropped;
}

nlohmann::ordered_json HistoryStats::ToJson() const {
    using Ordered = nlohmann::ordered_json;
    Ordered j = {{"played", played}, {"won", won}, {"kills", kills}, {"gold", gold}};
    Ordered list = Ordered::object();
    for (const auto& [key, s] : stages)
        list[key] = {{"name", s.name},           {"stage", s.stage}, {"endless", s.endless},
                     {"played", s.played},       {"won", s.won},
                     {"bestTurns", s.bestTurns}, {"longestRun", s.longestRun}};
    j["stages"] = std::move(list);
    Ordered last = Ordered::array();
    for (const HistoryEntry& e : recent) last.push_back(e.ToJson());
    j["recent"] = std::move(last);
    return j;
}

// Strict on purpose of the caller: a missing or mistyped field throws, and Load then discards the
// index and counts the history again.
HistoryStats HistoryStats::FromJson(const Json& j) {
    HistoryStats s;
    s.played = j.at("played").get<int>();
    s.won = j.at("won").get<int>();
    s.kills = j.at("kills").get<long long>();
    s.gold = j.at("gold").get<long long>();
    for (const auto& [key, v] : j.at("stages").items()) {
        StageRecord& r = s.stages[key];
        r.name = v.at("name").get<std::string>();
        r.stage = v.at("stage").get<int>();
        r.endless = v.at("endless").get<bool>();
        r.played = v.at("played").get<int>();
        r.won = v.at("won").get<int>();
        r.bestTurns = v.at("bestTurns").get<int>();
        r.longestRun = v.at("longestRun").get<int>();
    }
    for (const Json& line : j.at("recent")) {
        std::optional<HistoryEntry> e = HistoryEntry::FromJson(line);
        // Skipping the entry would leave a recent list that disagrees with the history, so the
        // whole index is refused.
        if (!e) throw std::runtime_error("a recent entry is incomplete");
        s.recent.push_back(std::move(*e));
    }
    while (s.recent.size() > kRecentCount) s.recent.pop_front();
    return s;
}

StageHistory& StageHistory::Of(World& world) { return world.Service<StageHistory>(); }

void StageHistory::CountLine(std::string_view line, size_t at, bool finished) {
    // Blank lines, including the empty one a Windows line break leaves, are neither counted nor
    // reported.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) return;
    // With exceptions turned off, bad JSON comes back as a discarded value, so one unreadable line
    // doesn't stop the rest.
    Json json = Json::parse(line, nullptr, false);
    std::optional<HistoryEntry> entry;
    if (!json.is_discarded()) entry = HistoryEntry::FromJson(json);
    if (entry) {
        stats.Add(*entry);
        return;
    }
    ++skipped;
    Log::Warning(std::string(kFileName) + ": " +
                 (finished ? "the line at byte " + std::to_string(at) + " is not a stage entry"
                           : "the last line (byte " + std::to_string(at) +
                                 ") is incomplete, probably cut off when the game stopped") +
                 "; skipped");
}

void StageHistory::ParseFrom(const std::string& text, size_t from) {
    size_t at = from;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line without its line break: the write was cut off by a kill. If what came
        // through is a whole entry it still counts.
        bool finished = end != std::string::npos;
        if (!finished) end = text.size();
        CountLine(std::string_view(text.data() + at, end - at), at, finished);
        // Steps over the line break if there is one: in "a\nbc" the first line moves at from 0 to
        // 2, the second to 4, the text's size, which ends the loop.
        at = finished ? end + 1 : end;
        // Moves past skipped lines as well, so the index covers them and they aren't reported
        // again at the next start.
        coveredBytes = at;
    }
}

// Parses into a throwaway StageHistory, so neither the World's totals nor the files are touched.
HistoryStats StageHistory::ReadAll(const std::string& text, int* skippedOut) {
    StageHistory fresh;
    fresh.ParseFrom(text, 0);
    if (skippedOut) *skippedOut = fresh.skipped;
    return std::move(fresh.stats);
}

const HistoryStats& StageHistory::Load(IFiles& files) {
    if (loaded) return stats;
    // Set before reading, so an absent history is not looked for again on every call.
    loaded = true;
    std::string text = files.Read(kFileName).value_or(std::string());
    if (std::optional<std::string> index = files.Read(kIndexName)) {
        Json j = Json::parse(*index, nullptr, false);
        try {
            // A discarded index is no object, so at() throws here and the handler below falls back
            // to a full count. The size is compared before the tail is cut: an index covering 500
            // bytes is refused for a history of 300.
            size_t bytes = j.at("bytes").get<size_t>();
            // The index counts for the file it was written beside, not for one replaced since.
            if (bytes <= text.size() && TailOf(text, bytes) == j.at("tail").get<std::string>()) {
                stats = HistoryStats::FromJson(j.at("stats"));
                coveredBytes = bytes;
            }
        } catch (const std::exception&) {
            // Goes back to empty totals and offset 0 together; otherwise the parse below would
            // count lines twice or miss some.
            stats = HistoryStats();
            coveredBytes = 0;
        }
        if (coveredBytes == 0 && !text.empty())
            Log::Info(std::string(kIndexName) + " does not match " + kFileName + "; counting it anew");
    }
    size_t before = coveredBytes;
    ParseFrom(text, coveredBytes);
    if (!text.empty() && text.back() != '\n') {
        // Ends the cut-off line, so it is reported this once and the next entry starts afresh.
        if (files.Append(kFileName, "\n")) text += '\n';
        // The torn line has been dealt with by ParseFrom, so the covered range ends with the text,
        // including the line break if it could be added.
        coveredBytes = text.size();
    }
    tail = TailOf(text, coveredBytes);
    // An index that already covered the whole text is left alone, so an ordinary start writes
    // nothing.
    if (coveredBytes != before) WriteIndex(files);
    return stats;
}

void StageHistory::WriteIndex(IFiles& files) {
    nlohmann::ordered_json j = {{"bytes", coveredBytes}, {"tail", tail}, {"stats", stats.ToJson()}};
    if (!files.Write(kIndexName, j.dump()))
        Log::Warning(std::string("Could not write ") + kIndexName + "; the history is counted anew next time");
}

bool StageHistory::Append(IFiles& files, const HistoryEntry& entry) {
    // Has to come first: it brings in the older totals and ends a torn last line, to which the new
    // entry would otherwise be joined.
    Load(files);
    // Bytes that aren't valid UTF-8 are replaced instead of making dump throw, and line breaks
    // inside strings are escaped, so the entry stays on one line.
    std::string line = entry.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    // The history is written before the index: if the game stops in between, the next Load finds
    // the line beyond the covered bytes and counts it.
    if (!files.Append(kFileName, line)) {
        Log::Error(std::string("Could not add the stage to ") + kFileName);
        return false;
    }
    coveredBytes += line.size();
    // The old tail plus the new line ends in the same bytes as the file, so it needn't be read
    // again: 64 and 200 bytes give 264, of which the last 64 are kept.
    tail = TailOf(tail + line, tail.size() + line.size());
    std::optional<HistoryEntry> dropped = stats.Add(entry);
    WriteIndex(files);
    // An entry without a replay is passed over, since its path would name the folder itself.
    if (dropped && !dropped->replay.empty())
        files.Remove(std::string(kReplayFolder) + "/" + dropped->replay);
    return true;
}

}  // namespace gv
