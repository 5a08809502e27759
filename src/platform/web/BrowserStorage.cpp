/*
 * Wraps a file port so that each successful change sets one flag, which SaveBrowserStorage turns
 * into a single call to the page's script. Reads and queries pass straight through. The flag is
 * shared by all wrappers, so many writes between two saves cost one copy.
 */
#include "platform/web/BrowserStorage.h"

// In web/library.js.
extern "C" void gv_save_storage();

namespace gv {
namespace {

bool changed = false;

class SyncedFiles : public IFiles {
  public:
    explicit SyncedFiles(std::unique_ptr<IFiles> inner) : inner(std::move(inner)) {}
    std::optional<std::string> Read(const std::string& name) override { return inner->Read(name); }
    bool Write(const std::string& name, const std::string& bytes, bool durable) override {
        return Mark(inner->Write(name, bytes, durable));
    }
    bool Append(const std::string& name, const std::string& bytes) override {
        return Mark(inner->Append(name, bytes));
    }
    bool Exists(const std::string& name) override { return inner->Exists(name); }
    bool Remove(const std::string& name) override { return Mark(inner->Remove(name)); }
    bool Rename(const std::string& from, const std::string& to) override {
        return Mark(inner->Rename(from, to));
    }
    bool MakeDirectory(const std::string& name) override { return Mark(inner->MakeDirectory(name)); }
    // The inner files are flushed first, so that anything they still hold back is in place before
    // the copy is asked for.
    void Flush() override {
        inner->Flush();
        SaveBrowserStorage();
    }
    std::string Root() const override { return inner->Root(); }

  private:
    static bool Mark(bool done) {
        // A failed operation leaves the flag as it was, so an earlier change is still saved.
        changed = changed || done;
        return done;
    }
    std::unique_ptr<IFiles> inner;
};

}  // namespace

std::unique_ptr<IFiles> SyncedToBrowserStorage(std::unique_ptr<IFiles> files) {
    return std::make_unique<SyncedFiles>(std::move(files));
}

void SaveBrowserStorage(bool evenUnchanged) {
    if (!changed && !evenUnchanged) return;
    // Lowered before the call, so a write made after it raises the flag again for the next save.
    changed = false;
    gv_save_storage();
}

}  // namespace gv
