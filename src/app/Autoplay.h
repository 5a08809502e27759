#pragma once
// Autoplay: plays whole runs headless with a simple sensible player, stepping real frames at 60
// frames per second through the real in-game scene, and reports every stage it played as one
// JSON line, then a summary table. It can write what it did (the seed, the starting record, every
// move and choice, and a hash of the board after every turn) and play such a file back, stopping
// at the first turn whose board differs. The player's choices are in AutoplayPlayer, the file
// format in AutoplayRecording, the lines and the table in AutoplayReport.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/AutoplayRecording.h"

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
    // "continuing": every run starts at stage 1 with a fresh record and presses Continue after
    // each win; at each cluster's start it spends what the run has earned (a loss ends the run).
    std::string player;
    // With a player: the endless clusters are played too, in the place of the stage they open.
    bool endless = false;
};

// Plays the session on a World that has its data and platform installed and whose save record
// is loaded. Returns the program's exit code (0 done, 1 a replay that differs or failed).
int RunAutoplay(World& world, const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gv
