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

// Reads, checks and compiles piece number `piece` of the scene document at
// "Prefabs/Scenes/<scene>" before the scene is built: piece 0 is the document, then each of its
// objects in order (a template it names, or the object written in place). False, reading
// nothing, past the last piece. Throws DataError as building the scene would.
bool ReadSceneAhead(World& world, const std::string& scene, size_t piece);

// Registers the scenes this game lays out as data ("Splash", "InGame", "Achievement").
void RegisterGameScenes();

}  // namespace gv
