#pragma once
// The menu scenes ("Main", "BlackSmith", "Skill", "Shop", "Records"), each built from its template under
// Prefabs/Scenes. They are registered with the scene registry at program start.

#include <string>

namespace gv {

class World;

// Builds the named menu scene into the World from its template.
void BuildMenuScene(World& world, const std::string& scene);
// Registers the menu scenes' builders (again, should something have replaced them).
void RegisterMenuScenes();

}  // namespace gv
