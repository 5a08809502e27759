#pragma once
// StageRecords: what the game keeps of a finished stage for the Records screen. Installed as the
// rules' stageFinished hook, it gathers the stage's counters, the staff and robe used and the
// seed into one history entry and appends it to the player's history.

#include <string>

#include "persistence/StageHistory.h"

namespace gv {

class World;

// The entry for the stage that has just ended in the World's in-game scene.
HistoryEntry FinishedStageEntry(World& world, const std::string& result, const std::string& cause);
// Appends that entry to the World's history (nothing without a data directory).
void RecordFinishedStage(World& world, const std::string& result, const std::string& cause);

}  // namespace gv
