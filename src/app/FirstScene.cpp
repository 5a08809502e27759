/*
 * Chooses the scene the program starts in and supplies a simple one if needed. FirstScene
 * registers the game's scenes, looks for the splash scene by name, and falls back to a title card
 * registered under its own name. BuildTitle is handed over as a function for the registry to use,
 * not called here.
 */
#include "app/FirstScene.h"

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/SceneTemplates.h"

namespace gv {
namespace {

void AddLabel(World& world, GameObject& parent, const char* name, const std::string& text, int size,
              Color color, Vector2 position) {
    GameObject& label = world.CreateObject(name, &parent);
    auto& rect = label.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    // One fixed box for each label, whatever its font size; text longer than the present lines has
    // to fit 680 by 120.
    rect.sizeDelta = {680, 120};
    auto& t = label.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
}

// The title card shown until the splash scene exists.
void BuildTitle(World& world) {
    world.CreateObject("Main Camera").AddComponent<Camera>();
    GameObject& canvas = world.CreateObject("CanvasTitle");
    canvas.AddComponent<Canvas>();
    GameObject& frame = world.CreateObject("ImageFrame", &canvas);
    auto& rect = frame.AddComponent<RectTransform>();
    rect.sizeDelta = {560, 560};
    frame.AddComponent<Image>().color = {0.16f, 0.13f, 0.22f, 1};
    AddLabel(world, canvas, "TextTitle", "GLOOMVAULT", 72, {0.96f, 0.8f, 0.46f, 1}, {0, 120});
    AddLabel(world, canvas, "TextSubtitle", "a card crawl on a 3 x 3 board", 30,
             {0.8f, 0.78f, 0.9f, 1}, {0, 20});
    AddLabel(world, canvas, "TextNotice", "The vault is still being dug.", 26,
             {0.6f, 0.58f, 0.7f, 1}, {0, -120});
}

}  // namespace

std::string FirstScene() {
    RegisterGameScenes();
    SceneRegistry& scenes = SceneRegistry::Global();
    // Find can only see the splash scene after RegisterGameScenes has run, so that call must stay
    // first.
    if (scenes.Find("Splash")) return "Splash";
    scenes.Register("Title", BuildTitle);
    return "Title";
}

}  // namespace gv
