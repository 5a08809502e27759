#pragma once
// StageJournal: the text of "stage.journal", the file beside the game record from which a stage
// cut short (the game killed in the background) is rebuilt exactly. JSON Lines: a header with
// what the stage started from (the stage, the rules stream's state, the run and the game record
// as they were), then every input of the player with its turn, a board hash after every
// completed turn, and an end line. The same lines, with each one's frame added, make up the
// stages of an autoplay recording.
//
// This class only reads and writes the text; board/StageJournalRecorder writes the file as the
// stage is played and replays it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gv {

struct JournalHeader {
    int rules = 0;          // the rules version the stage was played under
    uint64_t seed = 0;      // the World's seed (for the reader; replaying uses rng)
    std::string rng;        // the rules stream's exact state when the stage's scene loaded
    std::string cluster;    // resource path of the stage's cluster
    int stage = 0;          // its StageIndex
    nlohmann::json run = nlohmann::json::object();  // the run's state at the stage start
    std::string record;     // the game record's JSON text at the stage start
};

struct ParsedJournal {
    JournalHeader header;
    // Inputs and hashes in the order they were written.
    std::vector<nlohmann::json> entries;
    // The end line's result ("won", "lost", "given up"), when the stage ended.
    std::optional<std::string> end;
};

class StageJournal {
public:
    static constexpr const char* kFileName = "stage.journal";
    static constexpr const char* kFormat = "gloomvault-journal";
    // Raised whenever a change of the rules would make an old journal replay differently.
    // The keys an input line is known by: {"move":[x,y]}, {"skill":k}, {"magic":i}, {"fate":k},
    // {"revive":true}, {"giveup":true}, {"closed":popup}.
    static constexpr const char* kInputKeys[] = {"move",   "skill",  "magic", "fate",
                                                 "revive", "giveup", "closed"};
    static constexpr int kRulesVersion = 1;

    // One line each, ending in "\n".
    static std::string HeaderLine(const JournalHeader& header);
    static std::string EntryLine(const nlohmann::json& entry);
    static std::string EndLine(const std::string& result);

    // The whole text; nullopt (and why) when it is not a journal of these rules. A last line
    // without its line break was cut by the kill and is left out.
    static std::optional<ParsedJournal> Parse(const std::string& text, std::string& why);

    // An input line: a move, skill, magic or fate choice, revive or giving up.
    static bool IsInput(const nlohmann::json& entry);
    // A line written after a completed turn.
    static bool IsHash(const nlohmann::json& entry) { return entry.contains("hash"); }
};

}  // namespace gv
