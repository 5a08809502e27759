// Tab order over the controls on screen: reading order, skipping what cannot be pressed and
// what a popup covers.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/layout/KeyboardFocus.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Positions are measured from the middle of the parent with y pointing up, so {200, -300} on the
// canvas is low on the right. Only one of Button and Toggle is added, so a caller that fetches the
// Button afterwards must leave toggle false.
GameObject& Control(World& world, const char* name, GameObject& parent, Vector2 pos, bool toggle = false) {
    GameObject& o = world.CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchoredPosition = pos;
    rect.sizeDelta = {160, 60};
    o.AddComponent<Image>();
    if (toggle)
        o.AddComponent<Toggle>();
    else
        o.AddComponent<Button>();
    return o;
}

// Builds the layout anew for every step, as Move and Focused both work on the layout they are
// given. The focus belongs to the caller and outlives the call, so a second walk goes on from
// where the first one stopped. A dash stands for no focused control.
std::vector<std::string> Walk(World& world, KeyboardFocus& focus, int steps, bool backwards = false) {
    std::vector<std::string> names;
    for (int i = 0; i < steps; ++i) {
        ScreenLayout layout = ScreenLayout::Build(world, {720, 1280});
        focus.Move(layout, backwards);
        const DrawItem* item = focus.Focused(layout);
        names.push_back(item ? item->object->Name() : "-");
    }
    return names;
}

TEST(KeyboardFocus, TabVisitsUsableControlsInReadingOrder) {
    test::TestWorld w;
    GameObject& canvas = w->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The first three are created in the reverse of reading order, so a walk in order of creation
    // would fail.
    Control(w.world(), "BottomRight", canvas, {200, -300});
    Control(w.world(), "TopRight", canvas, {200, 300});
    Control(w.world(), "TopLeft", canvas, {-200, 305});
    Control(w.world(), "Switch", canvas, {0, 0}, true);
    Control(w.world(), "Disabled", canvas, {0, -100}).GetComponent<Button>()->interactable = false;
    Control(w.world(), "Hidden", canvas, {0, -200}).SetActive(false);
    KeyboardFocus focus;
    // Four controls can be used, so the fifth step wraps round to the first. The backward walk
    // then starts from TopLeft and wraps the other way, to BottomRight.
    EXPECT_EQ(Walk(w.world(), focus, 5),
              (std::vector<std::string>{"TopLeft", "TopRight", "Switch", "BottomRight", "TopLeft"}));
    EXPECT_EQ(Walk(w.world(), focus, 2, true), (std::vector<std::string>{"BottomRight", "Switch"}));

    // A popup above with a full-screen cover keeps the focus to its own buttons.
    GameObject& popup = w->CreateObject("Popup");
    popup.AddComponent<Canvas>().sortingOrder = 10;
    GameObject& cover = w->CreateObject("Cover", &popup);
    auto& stretch = cover.AddComponent<RectTransform>();
    // Anchors in opposite corners with no size added stretch the cover over the whole canvas, so
    // the controls below it are out of reach.
    stretch.anchorMin = {0, 0};
    stretch.anchorMax = {1, 1};
    stretch.sizeDelta = {0, 0};
    cover.AddComponent<Image>();
    Control(w.world(), "Ok", popup, {0, 0});
    // The focus was on Switch, which is now covered. The first step has to leave it for Ok, and
    // the second stays there because Ok is the only control left.
    EXPECT_EQ(Walk(w.world(), focus, 2), (std::vector<std::string>{"Ok", "Ok"}));
    popup.SetActive(false);
    // Focused is asked without a Move in between, so it has to notice by itself that its control
    // is missing from the new layout.
    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    EXPECT_EQ(focus.Focused(layout), nullptr) << "the focused button went with its popup";
}

TEST(KeyboardFocus, ControlWithAnIconOverItsMiddleIsReached) {
    // Taps on the icon go up to the control, so Tab must not take it for covered.
    test::TestWorld w;
    GameObject& canvas = w->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& card = Control(w.world(), "Card", canvas, {0, 0});
    GameObject& icon = w->CreateObject("Icon", &card);
    // The icon keeps its default place in the middle of the 160 x 60 card, so the topmost picture
    // at the card's centre is the icon and not the card.
    icon.AddComponent<RectTransform>().sizeDelta = {40, 40};
    icon.AddComponent<Image>();
    KeyboardFocus focus;
    EXPECT_EQ(Walk(w.world(), focus, 1), (std::vector<std::string>{"Card"}));
}

}  // namespace
}  // namespace gv
