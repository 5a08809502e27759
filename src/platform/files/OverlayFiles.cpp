/*
 * Lays changes in memory over another files port that is only read. A lookup asks changed first,
 * then removed, and only then below.
 */
#include "platform/files/OverlayFiles.h"

namespace gv {

std::optional<std::string> OverlayFiles::Read(const std::string& name) {
    if (auto it = changed.find(name); it != changed.end()) return it->second;
    if (removed.count(name)) return std::nullopt;
    return below.Read(name);
}

bool OverlayFiles::Write(const std::string& name, const std::string& bytes, bool) {
    changed[name] = bytes;
    // A name is never in both changed and removed, so a file written after its removal exists
    // again.
    removed.erase(name);
    return true;
}

bool OverlayFiles::Append(const std::string& name, const std::string& bytes) {
    return Write(name, Read(name).value_or(std::string()) + bytes);
}

bool OverlayFiles::Exists(const std::string& name) {
    return changed.count(name) || (!removed.count(name) && below.Exists(name));
}

bool OverlayFiles::Remove(const std::string& name) {
    bool existed = Exists(name);
    changed.erase(name);
    // Without this mark the copy in below would show again.
    removed.insert(name);
    return existed;
}

bool OverlayFiles::Rename(const std::string& from, const std::string& to) {
    std::optional<std::string> bytes = Read(from);
    if (!bytes) return false;
    Write(to, *bytes);
    // The file in below stays where it is; the mark only hides it.
    Remove(from);
    return true;
}

}  // namespace gv
