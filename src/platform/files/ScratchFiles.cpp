/*
 * Gathers whole-file writes in pending and looks there before asking the disk, whose copy may be
 * older until Flush.
 */
#include "platform/files/ScratchFiles.h"

namespace gv {

std::optional<std::string> ScratchFiles::Read(const std::string& name) {
    if (auto it = pending.find(name); it != pending.end()) return it->second;
    return disk->Read(name);
}

bool ScratchFiles::Write(const std::string& name, const std::string& bytes, bool) {
    pending[name] = bytes;
    return true;
}

bool ScratchFiles::Append(const std::string& name, const std::string& bytes) {
    if (auto it = pending.find(name); it != pending.end()) {
        // Added to the held bytes because on disk they would be overwritten by the next Flush.
        it->second += bytes;
        return true;
    }
    return disk->Append(name, bytes);
}

bool ScratchFiles::Exists(const std::string& name) {
    return pending.count(name) > 0 || disk->Exists(name);
}

bool ScratchFiles::Remove(const std::string& name) {
    bool held = pending.erase(name) > 0;
    // Both copies must go, or the older one on disk would show at the next Read.
    bool onDisk = disk->Exists(name) && disk->Remove(name);
    return held || onDisk;
}

bool ScratchFiles::Rename(const std::string& from, const std::string& to) {
    if (auto it = pending.find(from); it != pending.end()) {
        pending[to] = std::move(it->second);
        pending.erase(from);
        // An older copy under the former name would otherwise reappear.
        if (disk->Exists(from)) disk->Remove(from);
        return true;
    }
    // Bytes still held for the target would hide the renamed file and replace it at Flush.
    pending.erase(to);
    return disk->Rename(from, to);
}

void ScratchFiles::Flush() {
    for (const auto& [name, bytes] : pending) disk->Write(name, bytes, false);
    pending.clear();
}

}  // namespace gv
