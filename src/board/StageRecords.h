#pragma once
// StageRecords: what the game keeps of a finished stage for the Records screen. Installed as the
// rules' stageFinished hook and as the stage journal's OnStageFinished, it gathers the stage's
// counters, the staff and robe used and the seed into one history entry, keeps the stage's
// journal as its replay file, and appends the entry to the player's history. Stages replayed
// (a resume rebuilding, a replay being watched) are not recorded again.

#include <string>

#include "persistence/StageHistory.h"

namespace gv {

class World;

// Connects the recording to the World's stage journal (once per World; again is harmless).
void InstallStageRecords(World& world);
// The entry for the stage that has just ended in the World's in-game scene.
HistoryEntry FinishedStageEntry(World& world, const std::string& result, const std::string& cause);
// Appends that entry, with the stage's journal as its replay when one came (nothing without a
// data directory).
void RecordFinishedStage(World& world, const std::string& result, const std::string& cause);

}  // namespace gv
