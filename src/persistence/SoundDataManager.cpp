/*
 * Holds the two sound switches of one World, loads them from a JSON object and writes them back
 * whole. Loading starts from the defaults and saves them when no record could be read, so the file
 * exists from then on wherever a file store is present.
 */
#include "persistence/SoundDataManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/RecordJson.h"

namespace gv {

namespace {

SoundDataManager& State() {
    return World::Current().Service<SoundDataManager>();
}

}  // namespace

SoundData& SoundDataManager::Data() {
    return State().data;
}

std::string SoundDataManager::ToJsonText(const SoundData& data) {
    OrderedJson j;
    j["IsBGMOn"] = data.IsBGMOn;
    j["IsSoundOn"] = data.IsSoundOn;
    return DumpCompact(j);
}

void SoundDataManager::LoadSoundData() {
    SoundDataManager& state = State();
    state.data = SoundData{};
    World& world = World::Current();
    IFiles* files = world.Files();
    // Also set for a World without a file store, which then runs on the default switches.
    state.loaded = true;
    if (!files) return;
    bool read = state.file.LoadJson(
        *files, world.Clock().UtcNow(),
        [&state](const OrderedJson& j) {
            // A fresh record starts with both switches on and replaces the shared one in a single
            // step.
            SoundData loaded;
            ReadKey(j, "IsBGMOn", loaded.IsBGMOn);
            ReadKey(j, "IsSoundOn", loaded.IsSoundOn);
            state.data = loaded;
        },
        "turned both sound switches on");
    // The state still holds the defaults set above, so these are what gets written.
    if (!read) SaveSoundData();
}

bool SoundDataManager::Loaded() {
    return State().loaded;
}

void SoundDataManager::SaveSoundData() {
    SoundDataManager& state = State();
    std::string text = ToJsonText(state.data);
    Log::Debug(text);
    if (IFiles* files = World::Current().Files()) state.file.Write(*files, text, true);
}

}  // namespace gv
