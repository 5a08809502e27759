#pragma once
// OverlayFiles: files that read through to another files port and keep every change in memory.
// A replay is watched on them, so nothing the replayed stage saves can reach the player's files.

#include <map>
#include <set>
#include <string>

#include "engine/Ports.h"

namespace gv {

class OverlayFiles : public IFiles {
public:
    // below must outlive the overlay.
    explicit OverlayFiles(IFiles& below) : below(below) {}

    std::optional<std::string> Read(const std::string& name) override;
    bool Write(const std::string& name, const std::string& bytes, bool durable = false) override;
    bool Append(const std::string& name, const std::string& bytes) override;
    bool Exists(const std::string& name) override;
    bool Remove(const std::string& name) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool MakeDirectory(const std::string&) override { return true; }
    void Flush() override {}
    std::string Root() const override { return below.Root(); }

private:
    IFiles& below;
    std::map<std::string, std::string> changed;
    std::set<std::string> removed;
};

}  // namespace gv
