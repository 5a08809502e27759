#pragma once
// DiskSyncer: brings files that are already written and renamed into place down to the disk on a
// thread of its own, so that the game never waits for the flash. A killed game loses nothing by
// this: the bytes sit in the system's file cache from the moment the write returns. Only a power
// cut before the sync ends can cost the last moment's changes, and the replace-by-rename keeps
// even that to the old file or the new one. Wait() is for pause and quit, which must leave
// everything on the disk. The browser build has no threads: each sync runs at once there.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace gv {

class DiskSyncer {
public:
    DiskSyncer() = default;
    // Syncs what is still queued, then ends the thread.
    ~DiskSyncer();
    DiskSyncer(const DiskSyncer&) = delete;
    DiskSyncer& operator=(const DiskSyncer&) = delete;

    // Queues the file and its directory; a file queued twice is synced once.
    void Sync(const std::string& path);
    // Returns once every file queued so far is synced.
    void Wait();
    // The first file whose sync failed since the last call, with the error (for the log, which
    // only the game's thread writes).
    std::optional<std::pair<std::string, int>> TakeFailure();

    // fsync of each file and of each directory holding one, as the thread does it; the first
    // path that failed, with its error.
    static std::optional<std::pair<std::string, int>> SyncNow(const std::set<std::string>& files);

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::set<std::string> queued;
    bool busy = false;
    bool stopping = false;
    std::optional<std::pair<std::string, int>> failure;
    std::thread thread;
};

}  // namespace gv
