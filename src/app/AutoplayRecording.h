#pragma once
// AutoplayRecording: the file an autoplay session is recorded to and played back from. One JSON
// object a line: a header (the format name, the seed, the stage range, the runs, the player and
// the starting game record), then every action with the frame it was taken on (a move, a fate
// card, a revive or giving up, a magic offer, a skill, a Continue), a board hash after every
// turn and each stage's end. The replay applies the actions on their frames and stops at the
// first turn whose board differs from the recorded one.

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"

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
    // One action, stamped with the frame it was taken on; nothing when no file is open.
    void Note(const Json& action, uint64_t frame);

  private:
    std::ofstream file;
};

// Plays a recorded session back on the live game and checks it turn by turn. The first
// difference is reported once, on `err`, and ends the replay.
class AutoplayReplay {
  public:
    explicit AutoplayReplay(std::ostream& err) : err(err) {}

    // Reads the actions after the header; false (having said why) when a line is not JSON.
    bool Load(const std::string& path);
    bool Failed() const { return failed; }
    void Fail(const std::string& message);

    // A stage starts: forget that the one before stopped without an end screen.
    void StartStage() { stoppedHere = false; }
    // The recorded stage stopped on this frame without an end screen (it was stuck).
    bool StoppedHere() const { return stoppedHere; }
    // Applies the actions due on this frame; false once one came too late. A move sets
    // `turnPending` when it started a turn.
    bool ApplyDue(World& world, bool& turnPending);
    // Checks the board after a turn against the next recorded hash.
    void CheckTurn(int stage, int turn, const std::string& hash);
    // Checks how a stage ended against the recording; false when it differs.
    bool CheckEnd(int stage, const std::string& result);
    // At the session's end: every recorded turn was played.
    void CheckAllPlayed();

  private:
    void SkipToHash();

    std::ostream& err;
    std::vector<Json> lines;
    size_t at = 0;
    bool failed = false;
    bool stoppedHere = false;
};

}  // namespace gv
