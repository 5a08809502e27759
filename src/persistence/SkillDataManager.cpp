/*
 * Holds the skill levels of one World and moves them to and from a JSON object with a single key.
 * Loading has to come first, because saving does nothing until it has run.
 */
#include "persistence/SkillDataManager.h"

#include "engine/World.h"
#include "persistence/RecordJson.h"

namespace gv {

namespace {

SkillDataManager& State() {
    return World::Current().Service<SkillDataManager>();
}

}  // namespace

std::vector<int>& SkillDataManager::Levels() {
    return State().levels;
}

bool SkillDataManager::Loaded() {
    return State().loaded;
}

std::string SkillDataManager::ToJsonText(const std::vector<int>& levels) {
    OrderedJson j;
    j["Levels"] = levels;
    return DumpCompact(j);
}

void SkillDataManager::LoadSkillData() {
    SkillDataManager& state = State();
    state.levels.clear();
    // Set before the file is looked at, so later saves are allowed even when there was nothing to
    // read.
    state.loaded = true;
    World& world = World::Current();
    IFiles* files = world.Files();
    if (!files) return;
    state.file.LoadJson(
        *files, world.Clock().UtcNow(),
        [&state](const OrderedJson& j) {
            // Read into a local list, so the shared one changes only after the key has been
            // handled.
            std::vector<int> levels;
            ReadKey(j, "Levels", levels);
            state.levels = std::move(levels);
        },
        "kept the skills at their first levels");
}

void SkillDataManager::SaveSkillData() {
    SkillDataManager& state = State();
    // Without this check, a save before loading would replace the stored paid levels with an empty
    // list.
    if (!state.loaded) return;
    if (IFiles* files = World::Current().Files())
        state.file.Write(*files, ToJsonText(state.levels), true);
}

}  // namespace gv
