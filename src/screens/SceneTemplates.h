#pragma once
// SceneTemplates: scenes laid out as data. A scene document under "Prefabs/Scenes/<Scene>" lists
// its root objects in creation order; each is a template written in place or {"prefab": path}.
// Long-lived managers are listed in every scene that may open first: the copy that finds one
// already alive removes itself.

#include <string>

namespace gv {

class World;

// Builds the scene document at "Prefabs/Scenes/<scene>"; a missing or malformed document logs a
// line naming it and builds what it can.
void BuildSceneTemplate(World& world, const std::string& scene);

// Registers the scenes this game lays out as data ("Splash", "InGame", "Achievement").
void RegisterGameScenes();

}  // namespace gv
