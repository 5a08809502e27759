#pragma once
// Helpers shared by the tests: a fresh World per case with real files in a temporary directory,
// a manual wall clock, the test data library and frame stepping at 60 frames per second.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Ports.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace gv {
class RecordingAudio;
}

namespace gv::test {

constexpr float kFrame = 1.0f / 60.0f;

// A directory removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

// The library built from tests/data, loaded once per test program.
std::shared_ptr<const ResourceLibrary> TestLibrary();
// The library built from the game's data/, loaded once per test program.
std::shared_ptr<const ResourceLibrary> GameLibrary();

// A World on the headless platform: files and preferences in a temporary directory, a manual
// clock the test moves, and (by default) the test data library.
class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 7, std::shared_ptr<const ResourceLibrary> library = TestLibrary());
    // The same on an existing data directory (one another process plays in).
    TestWorld(uint64_t seed, std::shared_ptr<const ResourceLibrary> library, std::string dataDir);

    World& world() { return *worldPtr; }
    World* operator->() { return worldPtr.get(); }
    ManualClock& clock() { return *clockPtr; }
    // What the World has played (the headless audio port).
    RecordingAudio& audio() { return *audioPtr; }
    const TempDir& dir() const { return temp; }

    // Ends this World and starts a new one on the same data directory, as a new start of the
    // program would (the clock carries on from where it was).
    void Restart(uint64_t seed = 7);

    void Frames(int n) { worldPtr->StepFrames(n, kFrame); }
    // Steps until the predicate holds; false when maxFrames passed first.
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 600) {
        return worldPtr->StepUntil(maxFrames, pred, kFrame);
    }

private:
    void Build(uint64_t seed, std::shared_ptr<const ResourceLibrary> library, double utcNow);
    TempDir temp;  // outlives the World, whose ports write into it
    std::shared_ptr<const ResourceLibrary> libraryUsed;
    std::string dataDir;
    std::unique_ptr<World> worldPtr;
    ManualClock* clockPtr = nullptr;
    RecordingAudio* audioPtr = nullptr;
};

}  // namespace gv::test
