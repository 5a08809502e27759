#pragma once
// Ports: the small interfaces through which the game reaches the outside world. Each has a real
// adapter under platform/ and a scripted or in-memory double for tests. Game code only ever
// talks to these, never to a platform library.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gv {

// Files in the game's private data directory. Names are relative ("data.json", "cache/a.png");
// a name that is absolute or climbs out with ".." is refused.
class IFiles {
public:
    virtual ~IFiles() = default;
    virtual std::optional<std::string> Read(const std::string& name) = 0;
    // Replaces the file atomically: a temporary file in the same directory, then a rename, so a
    // crash leaves either the old or the new content. With durable, data and directory are also
    // synced to the disk, soon and without making the caller wait; Flush waits for every sync.
    virtual bool Write(const std::string& name, const std::string& bytes, bool durable = false) = 0;
    // Adds bytes at the end of the file (created when absent); for logs of events.
    virtual bool Append(const std::string& name, const std::string& bytes) = 0;
    virtual bool Exists(const std::string& name) = 0;
    virtual bool Remove(const std::string& name) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool MakeDirectory(const std::string& name) = 0;
    // Syncs everything written so far to disk and returns when it is there (pause and quit).
    virtual void Flush() = 0;
    // The directory on disk ("" for an in-memory double), for messages only.
    virtual std::string Root() const = 0;
};

// The platform's key-value preference store.
class IPrefs {
public:
    virtual ~IPrefs() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes pending changes to storage.
    virtual void Save() = 0;
};

// The wall clock, for what must count real days and minutes across runs (cool-downs).
class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since 1970-01-01 UTC.
    virtual double UtcNow() const = 0;
};

// A clock the test moves by hand.
class ManualClock : public IClock {
public:
    explicit ManualClock(double start = 1'800'000'000.0) : now(start) {}
    double UtcNow() const override { return now; }
    void Advance(double seconds) { now += seconds; }
    void Set(double seconds) { now = seconds; }

private:
    double now;
};

class World;

// Draws the World after every frame; the headless platform has none.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(World& world) = 0;
};

}  // namespace gv
