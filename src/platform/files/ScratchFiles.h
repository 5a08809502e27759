#pragma once
// ScratchFiles: files for a throwaway data directory (the autoplay's). Whole-file writes stay in
// memory and reach the directory once, at Flush, without syncing; appends and everything else go
// to the directory at once. Nothing here is meant to survive a crash, so nothing waits on disk.

#include <map>
#include <memory>
#include <string>

#include "engine/Ports.h"

namespace gv {

class ScratchFiles : public IFiles {
public:
    explicit ScratchFiles(std::unique_ptr<IFiles> disk) : disk(std::move(disk)) {}

    std::optional<std::string> Read(const std::string& name) override;
    bool Write(const std::string& name, const std::string& bytes, bool durable = false) override;
    bool Append(const std::string& name, const std::string& bytes) override;
    bool Exists(const std::string& name) override;
    bool Remove(const std::string& name) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool MakeDirectory(const std::string& name) override { return disk->MakeDirectory(name); }
    void Flush() override;
    std::string Root() const override { return disk->Root(); }

private:
    std::unique_ptr<IFiles> disk;
    std::map<std::string, std::string> pending;
};

}  // namespace gv
