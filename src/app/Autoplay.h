#pragma once
// Autoplay: plays whole runs headless with a simple sensible player, stepping real frames at 60
// frames per second through the real in-game scene, and reports every stage it played as one
// JSON line, then a summary table. It can write what it did (the seed, the starting record, every
// move and choice, and a hash of the board after every turn) and play such a file back, stopping
// at the first turn whose board differs.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace gv {

class World;

struct AutoplayOptions {
    int firstStage = 1;
    int lastStage = 5;
    int runs = 1;
    uint64_t seed = 7;
    std::string recordPath;  // write the session here
    std::string replayPath;  // play this session back instead of deciding
    // A stage still going after this much game time is reported as stuck.
    int maxStageFrames = 60 * 60 * 10;
    // Empty: each run plays the stages one after the other, continuing through each cluster.
    // "new" or "progressed": every stage is played on its own, entered from the stage book, by a
    // player with a fresh record or with the record of someone who reached it having spent what
    // the earlier stages paid on the cheapest upgrades (earlier stages are played for their pay).
    std::string player;
    // With a player: the endless clusters are played too, in the place of the stage they open.
    bool endless = false;
};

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

// Plays the session on a World that has its data and platform installed and whose save record
// is loaded. Returns the program's exit code (0 done, 1 a replay that differs or failed).
int RunAutoplay(World& world, const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gv
