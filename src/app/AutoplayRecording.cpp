/*
 * Writes a session as one JSON header line followed by the journal text of each stage, and reads
 * such a file back to drive and check a replay. Load must finish before the first Arm. For each
 * stage Arm then hands the next parsed journal to the world's StageJournalRecorder, Step feeds its
 * entries in or reports the difference found, and CheckEnd compares the outcome and detaches the
 * journal. The position within a stage lives in that recorder, while the position among stages and
 * the sticky failure live in AutoplayReplay.
 */
#include "app/AutoplayRecording.h"

#include <ostream>
#include <sstream>

#include "board/BoardHash.h"
#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/StageJournalRecorder.h"
#include "engine/World.h"

namespace gv {

namespace {

// Open writes this tag and ReadAutoplayHeader demands an exact match, so changing it makes files
// recorded earlier unreadable.
constexpr const char* kFormat = "gloomvault-session-2";

bool StartsStage(const std::string& line) {
    // Only a stage's first line names its format: the inputs and hashes are not parsed twice.
    if (line.find("\"format\"") == std::string::npos) return false;
    // With exceptions turned off, a malformed line yields a discarded value that is not an object,
    // so it counts as no stage start here and is left for StageJournal::Parse to judge.
    Json j = Json::parse(line, nullptr, false);
    return j.is_object() && j.value("format", std::string()) == StageJournal::kFormat;
}

// How the session saw the recorded stage end: a stage given up at the revive was lost, one
// given up where it stood was stuck.
std::string RecordedResult(const ParsedJournal& stage) {
    if (!stage.end) return "(nothing)";
    if (*stage.end != "given up") return *stage.end;
    // Only the last input decides: if it holds "giveup" the stage was lost; with any other last
    // input, or no input at all, it was stuck.
    for (auto it = stage.entries.rbegin(); it != stage.entries.rend(); ++it)
        if (StageJournal::IsInput(*it)) return it->contains("giveup") ? "lost" : "stuck";
    return "stuck";
}

}  // namespace

// The seed, stages, runs and record are required, and a missing one throws into the catch below;
// player and endless fall back to empty and false. An empty file also ends there, since an empty
// line does not parse.
std::optional<AutoplayHeader> ReadAutoplayHeader(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string line;
    std::getline(in, line);
    try {
        Json head = Json::parse(line);
        if (head.value("format", std::string()) != kFormat) {
            error = path + ": not a recorded session (no \"format\": \"" + kFormat + "\")";
            return std::nullopt;
        }
        AutoplayHeader h;
        h.seed = head.at("seed").get<uint64_t>();
        std::string stages = head.at("stages").get<std::string>();
        // "2-5" gives stages 2 to 5; a bare "3" has no dash, so substr takes the whole text and
        // both ends become 3.
        size_t dash = stages.find('-');
        h.firstStage = std::stoi(stages.substr(0, dash));
        h.lastStage = dash == std::string::npos ? h.firstStage : std::stoi(stages.substr(dash + 1));
        h.runs = head.at("runs").get<int>();
        h.player = head.value("player", std::string());
        h.endless = head.value("endless", false);
        h.record = head.at("record").get<std::string>();
        return h;
    } catch (const std::exception& e) {
        error = path + ": the first line is not a session header (" + e.what() + ")";
        return std::nullopt;
    }
}

// The world is ignored: calling with no argument selects the overload from BoardHash.h rather than
// this one.
std::string BoardStateHash(World&) {
    return gv::BoardStateHash();
}

bool AutoplayRecorder::Open(const std::string& path, const AutoplayHeader& header) {
    file.open(path, std::ios::trunc);
    if (!file) return false;
    Json head = {
        {"format", kFormat},
        {"seed", header.seed},
        {"stages", std::to_string(header.firstStage) + "-" + std::to_string(header.lastStage)},
        {"runs", header.runs},
        {"player", header.player},
        {"endless", header.endless},
        {"record", header.record}};
    // dump() without an indent keeps the header on a single line, which both readers rely on when
    // they take it with one getline.
    file << head.dump() << "\n";
    return true;
}

// Does nothing when no file was opened. The text goes in unchanged, so it must end with its own
// newline or the next stage's first line would be glued to it. Flushing keeps finished stages on
// disk if the program dies later.
void AutoplayRecorder::Stage(const std::string& journalText) {
    if (file.is_open()) file << journalText << std::flush;
}

bool AutoplayReplay::Load(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);                          // the header, already applied by the caller
    std::vector<std::pair<int, std::string>> texts;  // each stage's first line and its text
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        if (StartsStage(line)) texts.emplace_back(number, "");
        if (texts.empty()) {
            err << "gloomvault: replay: " << path << ": line " << number
                << " does not belong to a stage\n";
            return false;
        }
        texts.back().second += line + "\n";
    }
    for (const auto& [number, text] : texts) {
        std::string why;
        std::optional<ParsedJournal> stage = StageJournal::Parse(text, why);
        if (!stage) {
            err << "gloomvault: replay: " << path << ": the stage from line " << number << " "
                << why << "\n";
            return false;
        }
        stages.push_back(std::move(*stage));
    }
    return true;
}

// Only the first failure is printed, and the flag then stops Step, CheckEnd and CheckAllPlayed
// from adding follow-on errors.
void AutoplayReplay::Fail(const std::string& message) {
    if (failed) return;
    failed = true;
    err << "gloomvault: replay: " << message << "\n";
}

void AutoplayReplay::Arm(World& world) {
    StageJournalRecorder& recorder = StageJournalRecorder::Of(world);
    if (next >= stages.size()) {
        recorder.replay = nullptr;
        Fail("the session plays more stages than were recorded");
        return;
    }
    // The recorder gets a pointer into the stages vector, so the vector must not grow while a
    // stage is armed.
    recorder.replay = &stages[next++];
    armed = recorder.replay;
    // Worked out once here so that StoppedHere need not search the entries again on each call.
    armedStuck = RecordedResult(*armed) == "stuck";
    recorder.replayAt = 0;
    recorder.replayFailed = false;
    recorder.replayWhy.clear();
}

void AutoplayReplay::Step(World& world) {
    StageJournalRecorder& recorder = StageJournalRecorder::Of(world);
    if (failed || !recorder.replay) return;
    if (!recorder.replayFailed) {
        recorder.ApplyNext(world);
        return;
    }
    // A failure before any entry was passed has no hash line behind it, and reading entry replayAt
    // - 1 would run off the front.
    if (recorder.replayAt == 0) {
        Fail("stage " + std::to_string(recorder.replay->header.stage) +
             ": the recorded state of the random stream does not read");
        return;
    }
    // The recorder has just passed the hash line it compared.
    const Json& want = recorder.replay->entries[recorder.replayAt - 1];
    Fail("stage " + std::to_string(recorder.replay->header.stage) + " turn " +
         std::to_string(want.value("turn", 0)) + ": the board differs (recorded " +
         want.value("hash", std::string()) + ", replayed " + recorder.lastHash + ")");
}

// A stuck stage has no outcome of its own to wait for, so the replay ends it once every entry is
// used up and the board is at rest: no turn pending, no loss or outcome, no card acting and no
// animation playing.
bool AutoplayReplay::StoppedHere(World& world) const {
    const StageJournalRecorder& recorder = StageJournalRecorder::Of(world);
    const ParsedJournal* stage = recorder.replay;
    GameManager* gm = GameManager::Instance();
    CardAnimationManager* gate = CardAnimationManager::Instance();
    if (!stage || !gm) return false;
    if (!(stage == armed ? armedStuck : RecordedResult(*stage) == "stuck")) return false;
    return recorder.replayAt >= stage->entries.size() && !recorder.turnPending && gm->IsGameStart &&
           !gm->IsLossPending && gm->StageOutcome() == GameManager::Outcome::None &&
           gm->CardBehaveDone && !gm->IsCheckGameEnd && !(gate && gate->IsPlayingAnimation());
}

bool AutoplayReplay::CheckEnd(World& world, int stageIndex, const std::string& result) {
    StageJournalRecorder& recorder = StageJournalRecorder::Of(world);
    const ParsedJournal* stage = recorder.replay;
    // Detached before any check, so each return path leaves the recorder without a journal.
    recorder.replay = nullptr;
    if (failed) return false;
    if (!stage) {
        Fail("stage " + std::to_string(stageIndex) + " was not in the recording");
        return false;
    }
    std::string want = RecordedResult(*stage);
    if (stage->header.stage != stageIndex) {
        Fail("stage " + std::to_string(stageIndex) + " was played where the recording has stage " +
             std::to_string(stage->header.stage));
        return false;
    }
    if (want != result) {
        Fail("stage " + std::to_string(stageIndex) + " ended " + result + ", recorded " + want);
        return false;
    }
    // Leftover hash lines are tolerated; a leftover input means the recorded player still acted
    // after the point where this stage ended.
    for (size_t i = recorder.replayAt; i < stage->entries.size(); ++i)
        if (StageJournal::IsInput(stage->entries[i])) {
            Fail("stage " + std::to_string(stageIndex) + " ended before its recorded turn " +
                 std::to_string(stage->entries[i].value("turn", 0)));
            return false;
        }
    return true;
}

// Arm advances next once per stage, so with 5 recorded and 3 armed, 3 < 5 fails the replay.
void AutoplayReplay::CheckAllPlayed() {
    if (failed) return;
    if (next < stages.size()) Fail("the recording has stages that were never played");
}

}  // namespace gv
