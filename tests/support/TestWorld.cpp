/*
 * Wires a World to disk files, file preferences, a manual clock, OpenSSL crypto and recording
 * audio. Both constructors and Restart go through Build, which replaces the World and its ports;
 * the World owns the clock and audio, so references to them taken before a Restart are dead
 * afterwards.
 */
#include "support/TestWorld.h"

#include <cstdlib>
#include <random>

#include "engine/Log.h"
#include "platform/files/DiskFiles.h"
#include "platform/files/FilePrefs.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/openssl/OpenSslCrypto.h"

namespace gv::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        fs::path candidate = fs::temp_directory_path() / ("gloomvault-test-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory returns false when the name already exists, so a directory is never
        // shared with another object.
        if (fs::create_directory(candidate, ec)) {
            path = candidate.string();
            return;
        }
    }
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::shared_ptr<const ResourceLibrary> TestLibrary() {
    static std::shared_ptr<const ResourceLibrary> library =
        ResourceLibrary::LoadDirectory(GV_TEST_DATA_DIR);
    return library;
}

std::shared_ptr<const ResourceLibrary> GameLibrary() {
    static std::shared_ptr<const ResourceLibrary> library =
        ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    return library;
}

// temp is declared before dataDir, so its path is ready when dataDir is built from it.
TestWorld::TestWorld(uint64_t seed, std::shared_ptr<const ResourceLibrary> library)
    : dataDir(temp.Path() + "/data") {
    Log::SetConsoleEnabled(std::getenv("GV_TEST_LOG") != nullptr);
    Build(seed, std::move(library), -1);
}

TestWorld::TestWorld(uint64_t seed, std::shared_ptr<const ResourceLibrary> library,
                     std::string dataDir)
    : dataDir(std::move(dataDir)) {
    Log::SetConsoleEnabled(std::getenv("GV_TEST_LOG") != nullptr);
    Build(seed, std::move(library), -1);
}

void TestWorld::Restart(uint64_t seed) {
    // The time is read first because the clock dies with the old World.
    double now = clockPtr->UtcNow();
    // The old World is gone before a new one opens the same files.
    worldPtr.reset();
    Build(seed, libraryUsed, now);
}

void TestWorld::Build(uint64_t seed, std::shared_ptr<const ResourceLibrary> library,
                      double utcNow) {
    libraryUsed = library;
    worldPtr = std::make_unique<World>(seed);
    worldPtr->SetResourceLibrary(std::move(library));
    IFiles& files = worldPtr->SetPort<IFiles>(std::make_unique<DiskFiles>(dataDir));
    worldPtr->SetPort<IPrefs>(std::make_unique<FilePrefs>(files));
    auto clock = std::make_unique<ManualClock>();
    clockPtr = clock.get();
    // A negative time, as the constructors pass, leaves the clock at its own starting value.
    if (utcNow >= 0) clock->Set(utcNow);
    worldPtr->SetPort<IClock>(std::move(clock));
    worldPtr->SetPort<ICrypto>(std::make_unique<OpenSslCrypto>());
    audioPtr = &static_cast<RecordingAudio&>(
        worldPtr->SetPort<IAudio>(std::make_unique<RecordingAudio>()));
}

}  // namespace gv::test
