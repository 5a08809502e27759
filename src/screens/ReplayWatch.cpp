#include "screens/ReplayWatch.h"

#include "engine/Log.h"
#include "persistence/StageHistory.h"

namespace gv {

bool ReplayWatch::Start(World&, const HistoryEntry& entry) {
    if (entry.replay.empty()) return false;
    Log::Warning("No replay player yet for " + entry.replay);
    return false;
}

}  // namespace gv
