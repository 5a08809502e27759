/*
 * Runs fsync for queued paths on a thread that the first Sync starts. Callers add to queued under
 * the mutex; Run takes the whole set, syncs it unlocked and leaves the first error in failure for
 * TakeFailure to collect.
 */
#include "platform/files/DiskSyncer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

namespace gv {

namespace {

// Without threads (the browser build) a sync runs in the caller.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreaded = false;
#else
constexpr bool kThreaded = true;
#endif

int SyncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : errno;  // replaced or removed since: nothing to keep
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

DiskSyncer::~DiskSyncer() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the lock: otherwise Run could test its condition just before the change, miss
        // the wake-up and leave join waiting forever.
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

std::optional<std::pair<std::string, int>> DiskSyncer::SyncNow(const std::set<std::string>& files) {
    std::optional<std::pair<std::string, int>> failed;
    std::set<std::string> dirs;
    for (const std::string& path : files) {
        if (int error = SyncPath(path, O_RDONLY); error && !failed) failed = {{path, error}};
        // A rename lives in the directory, so that needs a sync of its own. The set keeps it to
        // one each: ten files in one folder cost one directory sync.
        dirs.insert(std::filesystem::path(path).parent_path().string());
    }
    for (const std::string& dir : dirs)
        if (int error = SyncPath(dir, O_RDONLY | O_DIRECTORY); error && !failed)
            failed = {{dir, error}};
    return failed;
}

void DiskSyncer::Sync(const std::string& path) {
    if (!kThreaded) {
        if (auto failed = SyncNow({path}); failed && !failure) failure = failed;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        queued.insert(path);
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }
    wake.notify_one();
}

void DiskSyncer::Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    // An empty queue is not enough, because Run empties it before the batch is synced; busy covers
    // that stretch.
    done.wait(lock, [this] { return queued.empty() && !busy; });
}

std::optional<std::pair<std::string, int>> DiskSyncer::TakeFailure() {
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(failure, std::nullopt);
}

void DiskSyncer::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queued.empty(); });
        // Tests the queue rather than stopping, so paths queued before the destructor ran are
        // still synced.
        if (queued.empty()) return;  // stopping, with nothing left to sync
        std::set<std::string> batch = std::exchange(queued, {});
        busy = true;
        // The lock is free while the disk works, so the game can queue the next file meanwhile.
        lock.unlock();
        std::optional<std::pair<std::string, int>> failed = SyncNow(batch);
        lock.lock();
        busy = false;
        // An error not yet taken is kept, so the first one gets reported.
        if (failed && !failure) failure = failed;
        if (queued.empty()) done.notify_all();
    }
}

}  // namespace gv
