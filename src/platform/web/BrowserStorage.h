#pragma once
// BrowserStorage: the data directory lives in the browser's IndexedDB. The page mounts it and
// loads it into memory before the game starts; every write that reaches a file marks the
// storage changed, and the changes are copied back to IndexedDB after the frame that made them
// (and at once when the page is hidden: the tab may be closed next).

#include <memory>

#include "engine/Ports.h"

namespace gv {

// Wraps the data directory's files so that their writes mark the storage changed.
std::unique_ptr<IFiles> SyncedToBrowserStorage(std::unique_ptr<IFiles> files);

// Copies the changes to IndexedDB when there are any; one copy runs at a time and a change
// made meanwhile starts another when it ends.
void SaveBrowserStorage(bool evenUnchanged = false);

}  // namespace gv
