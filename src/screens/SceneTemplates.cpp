/*
 * Turns a scene's data document into live root objects, or compiles its pieces beforehand.
 * RegisterGameScenes stores one builder per scene name; when run, it creates the listed objects in
 * order and binds the give-up button last, since the search needs the canvas to exist.
 * ReadSceneAhead sorts entries by the same prefab test as BuildSceneTemplate, so a change to one
 * belongs in both.
 */
#include "screens/SceneTemplates.h"

#include "board/StageJournalRecorder.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "screens/SceneController.h"

namespace gv {

namespace {

constexpr const char* kSceneRoot = "Prefabs/Scenes/";

// Buttons whose work is the scene controller's own.
void BindSceneButtons(World& world) {
    if (GameObject* giveUp = world.Find("CanvasRevive")) {
        for (Button* button : giveUp->GetComponentsInChildren<Button>(true)) {
            if (button->Owner().Name() != "ButtonGiveUp") continue;
            // The controller is looked up at each press rather than captured, so no pointer to it
            // is held; with none found, the press does nothing.
            button->onClick.SetListener([] {
                if (SceneController* scenes = SceneController::Find()) scenes->GameOver();
            });
        }
    }
}

}  // namespace

void BuildSceneTemplate(World& world, const std::string& scene) {
    Resources& resources = world.GetResources();
    const ResourceLibrary* library = resources.Library();
    std::string path = kSceneRoot + scene;
    // Without a library the document stays null too, so that case is logged as missing.
    const Json* document = library ? library->Document(path) : nullptr;
    if (!document || !document->is_object() || !document->contains("objects") ||
        !(*document)["objects"].is_array()) {
        Log::Error("Scene \"" + scene + "\": " + path +
                   (document ? " has no \"objects\" list" : " is missing"));
        return;
    }
    for (const Json& entry : (*document)["objects"]) {
        if (entry.is_object() && entry.contains("prefab") && entry["prefab"].is_string())
            resources.Instantiate(entry["prefab"].get<std::string>());
        else
            resources.BuildPart(path, entry, nullptr);
    }
    BindSceneButtons(world);
}

bool ReadSceneAhead(World& world, const std::string& scene, size_t piece) {
    const ResourceLibrary* library = world.GetResources().Library();
    if (!library) return false;
    const std::string path = kSceneRoot + scene;
    const Json* document = library->Document(path);
    // Piece 0 checks only that the document exists; a missing "objects" list shows up as false
    // from piece 1.
    if (piece == 0) return document != nullptr;
    if (!document || !document->is_object() || !document->contains("objects") ||
        !(*document)["objects"].is_array())
        return false;
    const Json& objects = (*document)["objects"];
    // With three objects, pieces 1 to 3 map to indexes 0 to 2 and piece 4 returns false. Zero has
    // already returned, so the subtraction below cannot wrap.
    if (piece > objects.size()) return false;
    const Json& entry = objects[piece - 1];
    if (entry.is_object() && entry.contains("prefab") && entry["prefab"].is_string())
        library->Compiled(entry["prefab"].get<std::string>());
    else
        library->CompiledPart(path, entry);
    return true;
}

void RegisterGameScenes() {
    SceneRegistry& scenes = SceneRegistry::Global();
    for (const char* name : {"Splash", "InGame", "Achievement"}) {
        std::string scene = name;
        // The name is captured by value because the builder outlives this loop iteration.
        scenes.Register(scene, [scene](World& world) {
            // The stage journal takes the rules stream's state before the stage draws from it.
            if (scene == "InGame") StageJournalRecorder::SceneLoading(world);
            BuildSceneTemplate(world, scene);
        });
    }
}

}  // namespace gv
