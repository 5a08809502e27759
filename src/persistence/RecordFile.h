#pragma once
// RecordFile: one file of the data directory that holds a record. Remembers the bytes it last
// read or wrote, so that saving a record that did not change costs no file-system work (the
// game saves every frame), and moves a damaged file aside instead of overwriting it.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Ports.h"

namespace gv {

class RecordFile {
public:
    explicit RecordFile(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    // The file's text; "" when it does not exist or cannot be read (ReadFailed tells which).
    std::string Read(IFiles& files);
    // The last Read found the file but could not read it.
    bool ReadFailed() const { return readFailed; }
    // Replaces the file atomically unless it already holds exactly these bytes.
    bool Write(IFiles& files, const std::string& bytes, bool durable);
    // Renames the file to "<name>.damaged-<UTC time>" (a numbered suffix when that exists too)
    // and returns the new name, or "" when it could not be kept. When the rename fails, the bytes
    // last read are copied there instead, so the next save never overwrites the only copy.
    std::string MoveAside(IFiles& files, double utcNow);
    // Reads a plain JSON record: an absent or empty file calls nothing; an object is given to
    // parse; a file that cannot be read, is not an object or that parse rejects (RecordError) is
    // moved aside with one warning ending in "; " + whatNext. Returns whether parse took it.
    bool LoadJson(IFiles& files, double utcNow,
                  const std::function<void(const nlohmann::ordered_json&)>& parse,
                  const std::string& whatNext);
    // Whether the file is known to hold exactly these bytes already.
    bool Holds(const std::string& bytes) const { return onDisk && *onDisk == bytes; }
    // Forgets what is on disk, so the next write always happens.
    void Forget() { onDisk.reset(); }

    // "20261223T125948Z": a UTC time that is safe in a file name.
    static std::string UtcStamp(double utcSeconds);

private:
    std::string name;
    std::optional<std::string> onDisk;
    bool readFailed = false;
};

}  // namespace gv
