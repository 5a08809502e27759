#pragma once
// ReplayWatch: plays a kept stage again in the in-game scene, as it was played, for the Records
// screen's Watch buttons; then returns to the Records screen. Watching changes nothing in the
// player's record or history.

#include <string>

namespace gv {

class World;
struct HistoryEntry;

class ReplayWatch {
public:
    // Starts watching the entry's replay; false (and a line in the log) when it has none that
    // can be read.
    static bool Start(World& world, const HistoryEntry& entry);
};

}  // namespace gv
