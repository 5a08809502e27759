/*
 * Keeps named files under one root directory with POSIX calls. Methods that take a name check it
 * with IsSafeName before PathOf turns it into a path. A finished write hands its path to the
 * syncer at once when it is durable, and otherwise leaves it in unsynced until Flush. WriteFailed
 * and WriteWorked share the failing flag, and sync errors met on the syncer's thread are logged
 * here by ReportSyncFailure.
 */
#include "platform/files/DiskFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace gv {
namespace fs = std::filesystem;

namespace {

// write may take fewer bytes than offered, so the loop goes on from done: when 4 of 10 bytes are
// taken, the next call offers the 6 from offset 4. Empty bytes succeed without a call.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal came before any byte was taken, so the same range is offered again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

DiskFiles::DiskFiles(std::string rootDir) : root(std::move(rootDir)) {
    std::error_code ec;
    // A directory that cannot be created or opened does not throw here: ec takes the error and the
    // loop below finds no entries, so the trouble first shows at a write.
    fs::create_directories(root, ec);
    ::chmod(root.c_str(), 0700);
    // A write killed before its rename leaves its temporary file: nothing reads it again.
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const fs::path& path = entry.path();
        // The extension is the one Write adds, so a file meant to last must not have a name ending
        // in .tmp.
        if (path.extension() == ".tmp" && entry.is_regular_file(ec) && fs::remove(path, ec))
            Log::Info("Removed the unfinished write " + path.filename().string());
    }
}

// The first failure is said; the ones after it while the directory stays unwritable are not
// (the game retries at every save), until a write works again.
void DiskFiles::WriteFailed(const std::string& path, int error) {
    if (failing) return;
    failing = true;
    Log::Error("Could not write " + path + ": " + std::strerror(error) +
               " (progress is kept in memory and saved again as soon as the folder takes it)");
}

void DiskFiles::WriteWorked() {
    if (!failing) return;
    failing = false;
    Log::Info("Writing to " + root + " works again");
}

// Judges the text alone, part by part: "a/b.json" and "a..b" pass, "a/../b" and "/a" do not. A NUL
// is refused because the system calls take c_str(), which would end the path there.
bool DiskFiles::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

std::string DiskFiles::PathOf(const std::string& name) const { return root + "/" + name; }

// A missing, unreadable or unsafe name gives nullopt, while an empty file gives an empty string,
// so callers can tell them apart.
std::optional<std::string> DiskFiles::Read(const std::string& name) {
    if (!IsSafeName(name)) return std::nullopt;
    int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// True means that the rename worked, not that the bytes have reached the disk.
bool DiskFiles::Write(const std::string& name, const std::string& bytes, bool durable) {
    if (!IsSafeName(name)) {
        Log::Error("Refused to write \"" + name + "\": not a name inside the data directory");
        return false;
    }
    std::string path = PathOf(name);
    // The temporary sits beside its target because rename cannot cross file systems.
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        WriteFailed(path, errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    // Some file systems report a failed write only at close, so its result counts. It stands first
    // in the condition so that the descriptor is closed even after WriteAll failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        WriteFailed(path, errno);
        ::unlink(temp.c_str());
        return false;
    }
    WriteWorked();
    // The rename has put the new bytes in place for any later start, killed or not; the sync
    // that keeps them through a power cut is the writer thread's, so the game does not wait.
    if (durable) {
        syncer.Sync(path);
        // The queued sync also covers earlier writes to this path, so Flush need not repeat them.
        unsynced.erase(path);
    } else {
        unsynced.insert(path);
    }
    // What is reported may belong to an earlier file, as the thread works on its own time; it does
    // not change this call's result.
    ReportSyncFailure();
    return true;
}

// Adds in place without a temporary, so a kill midway can leave part of the new bytes at the end.
// The failing flag is left alone.
bool DiskFiles::Append(const std::string& name, const std::string& bytes) {
    if (!IsSafeName(name)) return false;
    std::string path = PathOf(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Could not write " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    if (ok) unsynced.insert(path);
    return ok;
}

bool DiskFiles::Exists(const std::string& name) {
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    return fs::exists(PathOf(name), ec);
}

bool DiskFiles::Remove(const std::string& name) {
    if (!IsSafeName(name)) return false;
    // The path may stay in unsynced: the syncer does not count a missing file as a failure.
    return ::unlink(PathOf(name).c_str()) == 0;
}

bool DiskFiles::Rename(const std::string& from, const std::string& to) {
    if (!IsSafeName(from) || !IsSafeName(to)) return false;
    bool ok = ::rename(PathOf(from).c_str(), PathOf(to).c_str()) == 0;
    if (ok) {
        unsynced.erase(PathOf(from));
        // Inserted even when the old name was already synced, since the directory entry is new.
        unsynced.insert(PathOf(to));
    }
    return ok;
}

bool DiskFiles::MakeDirectory(const std::string& name) {
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    fs::create_directories(PathOf(name), ec);
    // create_directories returns false for a directory that already exists, so the error code
    // decides and that case succeeds.
    return !ec;
}

// Syncs only what this directory wrote, not the whole machine, and waits until it is done.
void DiskFiles::Flush() {
    for (const std::string& path : unsynced) syncer.Sync(path);
    unsynced.clear();
    // Also waits for durable writes queued before this call; failures are taken only afterwards,
    // so that theirs are included.
    syncer.Wait();
    ReportSyncFailure();
}

void DiskFiles::ReportSyncFailure() {
    if (auto failed = syncer.TakeFailure())
        Log::Warning("Could not bring " + failed->first +
                     " to the disk: " + std::strerror(failed->second));
}

std::string ResolveDataDirectory(const std::string& override) {
    // A variable set to an empty string counts as unset, and the search goes on to the next one.
    if (!override.empty()) return override;
    if (const char* env = std::getenv("GLOOMVAULT_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/Orvane/Gloomvault";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/Orvane/Gloomvault";
    return "";
}

}  // namespace gv
