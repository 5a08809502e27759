// Where pictures land on screen, and which object the pointer touches there.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/layout/ScreenLayout.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

GameObject& Panel(World& world, const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject& o = world.CreateObject(name, parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchoredPosition = pos;
    rect.sizeDelta = size;
    o.AddComponent<Image>();
    return o;
}

TEST(ScreenLayout, CanvasChildrenFollowAnchorsScaleAndSortingOrder) {
    test::TestWorld w;
    GameObject& low = w->CreateObject("CanvasLow");
    low.AddComponent<Canvas>().sortingOrder = 0;
    GameObject& high = w->CreateObject("CanvasHigh");
    high.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& popup = Panel(w.world(), "Popup", &high, {0, 0}, {400, 400});
    GameObject& button = Panel(w.world(), "ButtonOk", &popup, {0, -100}, {200, 80});
    button.AddComponent<Button>();
    GameObject& under = Panel(w.world(), "Under", &low, {0, -100}, {200, 80});
    popup.GetTransform().localScale = {0.5f, 0.5f, 1};

    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    const DrawItem* item = layout.Find(&button);
    ASSERT_NE(item, nullptr);
    // The popup is centred (360, 640) and half size: the button sits 50 px below its centre.
    EXPECT_FLOAT_EQ(item->rect.x, 310);
    EXPECT_FLOAT_EQ(item->rect.y, 670);
    EXPECT_FLOAT_EQ(item->rect.w, 100);
    EXPECT_EQ(layout.HitTest({360, 690}), &button) << "the higher canvas is on top";
    EXPECT_EQ(layout.HitTest({300, 760}), &under) << "outside the shrunken popup, below it";
    button.SetActive(false);
    EXPECT_EQ(ScreenLayout::Build(w.world(), {720, 1280}).HitTest({360, 690}), &popup);
}

TEST(ScreenLayout, WorldObjectsArePlacedThroughTheCamera) {
    test::TestWorld w;
    w->CreateObject("Main Camera").AddComponent<Camera>().orthographicSize = 6.4f;  // 100 px a unit
    GameObject& card = w->CreateObject("Card");
    card.GetTransform().localPosition = {1, 2, 0};
    card.AddComponent<RectTransform>().sizeDelta = {2, 3};
    card.AddComponent<Image>();
    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    const DrawItem* item = layout.Find(&card);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->rect.x, 360 + 100 - 100);
    EXPECT_FLOAT_EQ(item->rect.y, 640 - 200 - 150);
    EXPECT_FLOAT_EQ(item->rect.h, 300);
}

}  // namespace
}  // namespace gv
