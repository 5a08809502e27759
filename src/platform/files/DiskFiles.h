#pragma once
// DiskFiles: the private data directory on disk. Every write goes to a temporary file in the
// same directory and is renamed over the old one, so a killed process leaves the old or the new
// file, never a torn one; temporaries a kill left behind are removed when the directory opens.
// A directory that refuses writes is reported once, not at every save. Syncing to the disk
// happens on a writer thread (DiskSyncer): a write returns as soon as its rename is done.

#include <set>
#include <string>

#include "engine/Ports.h"
#include "platform/files/DiskSyncer.h"

namespace gv {

class DiskFiles : public IFiles {
public:
    // Creates the directory (mode 0700) when it does not exist yet.
    explicit DiskFiles(std::string root);

    std::optional<std::string> Read(const std::string& name) override;
    bool Write(const std::string& name, const std::string& bytes, bool durable = false) override;
    bool Append(const std::string& name, const std::string& bytes) override;
    bool Exists(const std::string& name) override;
    bool Remove(const std::string& name) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool MakeDirectory(const std::string& name) override;
    void Flush() override;
    std::string Root() const override { return root; }

    // Whether a relative name stays inside the directory.
    static bool IsSafeName(const std::string& name);

    // The data directory refused the last write.
    bool WriteFailing() const { return failing; }

private:
    std::string PathOf(const std::string& name) const;
    void WriteFailed(const std::string& path, int error);
    void WriteWorked();
    void ReportSyncFailure();
    bool failing = false;
    std::string root;
    // Files written without a sync since the last Flush.
    std::set<std::string> unsynced;
    // Last, so that it ends first and finishes its syncs while the rest still stands.
    DiskSyncer syncer;
};

// The per-user data directory: the override when given, else $GLOOMVAULT_DATA_DIR, else
// $XDG_DATA_HOME/Orvane/Gloomvault, else ~/.local/share/Orvane/Gloomvault; "" when none is known.
std::string ResolveDataDirectory(const std::string& override);

}  // namespace gv
