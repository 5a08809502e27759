/*
 * Builds a small banner under its own root object and hands its removal to a timed destroy. The
 * object's name in the World is the only record that a notice is up, so no flag has to be kept or
 * reset.
 */
#include "persistence/SaveProblemNotice.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gv {

void SaveProblemNotice::Show(World& world) {
    // A call while the banner still stands ends here, so banners neither stack nor have their time
    // extended.
    if (world.Find(kName)) return;
    GameObject& screen = world.CreateObject(kName);
    world.DontDestroyOnLoad(&screen);
    // Above the screens, below the advert and consent layers.
    screen.AddComponent<Canvas>().sortingOrder = 900;
    GameObject& strip = world.CreateObject("Strip", &screen);
    auto& rect = strip.AddComponent<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 110};
    // Half of the 110 height, downwards: a strip placed by its centre then lies just inside the
    // top edge.
    rect.anchoredPosition = {0, -55};
    auto& back = strip.AddComponent<Image>();
    back.color = {0.35f, 0.05f, 0.05f, 0.92f};
    back.raycastTarget = false;
    GameObject& line = world.CreateObject("Text", &strip);
    auto& lineRect = line.AddComponent<RectTransform>();
    lineRect.anchorMin = {0, 0};
    lineRect.anchorMax = {1, 1};
    lineRect.sizeDelta = {-40, -10};
    auto& text = line.AddComponent<Text>();
    text.text = kText;
    text.fontSize = 28;
    world.Destroy(&screen, kSeconds);
}

}  // namespace gv
