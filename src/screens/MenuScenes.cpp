/*
 * Builds a menu scene from the template of the same name and registers a builder for each of the
 * five scenes during static initialization. A template that cannot be instantiated is logged as an
 * error and nothing more is built.
 */
#include "screens/MenuScenes.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace gv {

void BuildMenuScene(World& world, const std::string& scene) {
    if (!world.GetResources().Instantiate("Prefabs/Scenes/" + scene))
        Log::Error("The scene \"" + scene + "\" has no template under Prefabs/Scenes");
}

void RegisterMenuScenes() {
    for (const char* scene : {"Main", "BlackSmith", "Skill", "Shop", "Records"})
        SceneRegistry::Global().Register(
            scene, [name = std::string(scene)](World& world) { BuildMenuScene(world, name); });
}

namespace {
[[maybe_unused]] const bool registered = (RegisterMenuScenes(), true);
}

}  // namespace gv
