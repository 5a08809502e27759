/*
 * Reads, writes and sets aside one record file, with onDisk as the memory of its bytes. Read and
 * Write keep that memory current, Write uses it to skip unchanged saves, and MoveAside uses it as
 * a fallback copy.
 */
#include "persistence/RecordFile.h"

#include <cmath>
#include <ctime>

#include "engine/Log.h"
#include "persistence/RecordJson.h"

namespace gv {

std::string RecordFile::Read(IFiles& files) {
    std::optional<std::string> bytes = files.Read(name);
    readFailed = !bytes && files.Exists(name);
    onDisk = bytes;
    return bytes.value_or("");
}

bool RecordFile::Write(IFiles& files, const std::string& bytes, bool durable) {
    if (onDisk && *onDisk == bytes) return true;
    if (!files.Write(name, bytes, durable)) {
        // After a failed write the file's content is no longer certain, so the next Write must not
        // be skipped.
        onDisk.reset();
        return false;
    }
    onDisk = bytes;
    return true;
}

std::string RecordFile::MoveAside(IFiles& files, double utcNow) {
    std::string base = name + ".damaged-" + UtcStamp(utcNow);
    std::string target = base;
    // Names already taken lead on to "-2", then "-3".
    for (int n = 2; files.Exists(target); ++n) target = base + "-" + std::to_string(n);
    // Taken out first: the bytes serve the copy if the rename fails, and the emptied cache makes
    // the next Write go to disk.
    std::optional<std::string> bytes = std::move(onDisk);
    onDisk.reset();
    if (files.Rename(name, target)) return target;
    if (bytes && files.Write(target, *bytes, true)) return target;
    return "";
}

std::string RecordFile::UtcStamp(double utcSeconds) {
    std::time_t t = static_cast<std::time_t>(std::floor(utcSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

bool RecordFile::LoadJson(IFiles& files, double utcNow,
                          const std::function<void(const nlohmann::ordered_json&)>& parse,
                          const std::string& whatNext) {
    std::string text = Read(files);
    if (text.empty() && !ReadFailed()) return false;
    try {
        // Thrown so that an unreadable file takes the same path as a damaged one.
        if (ReadFailed()) throw RecordError("cannot be read");
        parse(ParseObject(text));
        return true;
    } catch (const RecordError& error) {
        std::string aside = MoveAside(files, utcNow);
        Log::Warning(name + " is damaged (" + error.what() + "); " +
                     (aside.empty() ? std::string("could not move it aside") : "kept it as " + aside) +
                     " and " + whatNext);
        return false;
    }
}

}  // namespace gv
