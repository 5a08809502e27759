#pragma once
// AutoplayRecording: the file an autoplay session is recorded to and played back from. One JSON
// object a line: a header (the format name, the seed, the stage range, the runs, the player and
// the starting game record), then the journal of every stage played, as the stage journal wrote
// it (persistence/StageJournal: the stage's start, every input with its turn, a board hash after
// every turn, its end). A recorded session is thus made of the same stage journals the game
// keeps for resuming and as the Records screen's replays, and plays back through the same
// replayer: each input handed to the game when it is ready for it, stopping at the first turn
// whose board differs from the recorded one.

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "persistence/StageJournal.h"

namespace gv {

class World;

// What a recording starts with; read before the World is made, since its seed makes the World.
struct AutoplayHeader {
    uint64_t seed = 0;
    int firstStage = 1, lastStage = 5, runs = 1;
    std::string player;
    bool endless = false;
    std::string record;  // the starting game record as JSON text
};

// Reads the first line of a recorded session; nullopt (and why) when it is not one.
std::optional<AutoplayHeader> ReadAutoplayHeader(const std::string& path, std::string& error);

// Board hash after a turn: every cell's card kind, value and position, the turn and the run's
// counters (FNV-1a, 64 bits, as 16 hex digits).
std::string BoardStateHash(World& world);

// Writes a session as it is played.
class AutoplayRecorder {
  public:
    // Starts the file with its header; false when it cannot be written.
    bool Open(const std::string& path, const AutoplayHeader& header);
    // The whole journal of a stage that has ended; nothing when no file is open.
    void Stage(const std::string& journalText);

  private:
    std::ofstream file;
};

// Plays a recorded session back on the live game and checks it turn by turn. The first
// difference is reported once, on `err`, and ends the replay.
class AutoplayReplay {
  public:
    explicit AutoplayReplay(std::ostream& err) : err(err) {}

    // Reads the stages after the header; false (having said why) when one cannot be read.
    bool Load(const std::string& path);
    bool Failed() const { return failed; }
    void Fail(const std::string& message);

    // Hands the next recorded stage to the stage journal's replayer: call before the scene of
    // the stage to play loads, since the stage starts from the rules stream as it was recorded.
    void Arm(World& world);
    // One frame of the armed stage: its next input when the game is ready for it, and the board
    // of every turn checked against the recording.
    void Step(World& world);
    // Every input of the armed stage was played and the stage is waiting, as the recorded one
    // was when the player left it (it was stuck).
    bool StoppedHere(World& world) const;
    // Checks how the armed stage ended against the recording; false when it differs.
    bool CheckEnd(World& world, int stage, const std::string& result);
    // At the session's end: every recorded stage was played.
    void CheckAllPlayed();

  private:
    std::ostream& err;
    std::vector<ParsedJournal> stages;
    size_t next = 0;  // the stage Arm hands over next
    // The armed stage and whether it was left standing, told once when it is armed: asking
    // every frame walked its entries back from the end.
    const ParsedJournal* armed = nullptr;
    bool armedStuck = false;
    bool failed = false;
};

}  // namespace gv
