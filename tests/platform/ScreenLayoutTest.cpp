// Where pictures land on screen, and which object the pointer touches there.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/layout/ScreenLayout.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Makes a plain picture placed by its offset from the parent's middle, y pointing up. It has no
// Button, and HitTest is still expected to return it.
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
    // The scale also shrinks the children's offsets, not only their sizes: the button's 100 units
    // below the popup's middle become 50 pixels.
    popup.GetTransform().localScale = {0.5f, 0.5f, 1};

    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    const DrawItem* item = layout.Find(&button);
    ASSERT_NE(item, nullptr);
    // The popup is centred (360, 640) and half size: the button sits 50 px below its centre.
    EXPECT_FLOAT_EQ(item->rect.x, 310);
    // The button's centre is at (360, 690) and its scaled size is 100 x 40, which puts its corner
    // at 360 - 50 = 310 and 690 - 20 = 670.
    EXPECT_FLOAT_EQ(item->rect.y, 670);
    EXPECT_FLOAT_EQ(item->rect.w, 100);
    EXPECT_EQ(layout.HitTest({360, 690}), &button) << "the higher canvas is on top";
    // The shrunken popup ends at y 740, while the panel on the lower canvas covers y 700 to 780.
    // At its full size the popup would reach y 840 and take this tap.
    EXPECT_EQ(layout.HitTest({300, 760}), &under) << "outside the shrunken popup, below it";
    button.SetActive(false);
    // A layout keeps what it was built from, so hiding the button shows only in a new one. The tap
    // then falls to the popup behind it.
    EXPECT_EQ(ScreenLayout::Build(w.world(), {720, 1280}).HitTest({360, 690}), &popup);
}

// A layout made for a 1242 x 2208 screen is scaled to fit 720 x 1280 and centred; its texts
// scale with it and taps land where it is drawn.
TEST(ScreenLayout, ACanvasWithAReferenceResolutionScalesItsLayoutToTheScreen) {
    test::TestWorld w;
    GameObject& canvas = w->CreateObject("Promotion");
    canvas.AddComponent<Canvas>().referenceResolution = {1242, 2208};
    GameObject& picture = Panel(w.world(), "Picture", &canvas, {0, 0}, {1000, 1500});
    GameObject& close = Panel(w.world(), "Close", &picture, {420, 670}, {140, 140});
    close.AddComponent<Button>();
    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    // Both sides give the same factor, 720 / 1242 and 1280 / 2208 being about 0.58, so this layout
    // fills the screen without bands.
    const float k = 720.0f / 1242;
    const DrawItem* p = layout.Find(&picture);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->rect.w, 1000 * k, 0.01);
    EXPECT_NEAR(p->rect.h, 1500 * k, 0.01);
    EXPECT_NEAR(p->rect.x + p->rect.w / 2, 360, 0.01);
    EXPECT_NEAR(p->rect.y + p->rect.h / 2, 640, 0.01);
    const DrawItem* c = layout.Find(&close);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->rect.x + c->rect.w / 2, 360 + 420 * k, 0.01);
    EXPECT_NEAR(c->rect.y + c->rect.h / 2, 640 - 670 * k, 0.01);
    EXPECT_NEAR(c->scale, k, 0.001);
    EXPECT_EQ(layout.HitTest({360 + 420 * k, 640 - 670 * k}), &close);
    // A wider reference leaves bands above and below, never cuts the layout.
    canvas.GetComponent<Canvas>()->referenceResolution = {1440, 1280};
    ScreenLayout wide = ScreenLayout::Build(w.world(), {720, 1280});
    // The smaller of 720 / 1440 and 1280 / 1280 is used, which is 0.5. The picture's 1000 units
    // become 500 pixels, and the 640 pixel high layout leaves 320 above and below.
    EXPECT_NEAR(wide.Find(&picture)->rect.w, 500, 0.01);
    EXPECT_NEAR(wide.Find(&picture)->rect.y + wide.Find(&picture)->rect.h / 2, 640, 0.01);
}

TEST(ScreenLayout, WorldObjectsArePlacedThroughTheCamera) {
    test::TestWorld w;
    // The size is half the height of the view, so 640 pixels over 6.4 units make 100 pixels a
    // unit.
    w->CreateObject("Main Camera").AddComponent<Camera>().orthographicSize = 6.4f;  // 100 px a unit
    GameObject& card = w->CreateObject("Card");
    card.GetTransform().localPosition = {1, 2, 0};
    card.AddComponent<RectTransform>().sizeDelta = {2, 3};
    card.AddComponent<Image>();
    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    const DrawItem* item = layout.Find(&card);
    ASSERT_NE(item, nullptr);
    // One unit to the right is 100 pixels from the middle, and half the card's width of 2 units is
    // taken off again. For y, two units up and half of the 3 unit height are both subtracted, as
    // screen y points down.
    EXPECT_FLOAT_EQ(item->rect.x, 360 + 100 - 100);
    EXPECT_FLOAT_EQ(item->rect.y, 640 - 200 - 150);
    EXPECT_FLOAT_EQ(item->rect.h, 300);

    // A scene without a camera still shows its world, one unit to a pixel around the origin.
    w->DestroyImmediate(w->Find("Main Camera"));
    layout = ScreenLayout::Build(w.world(), {720, 1280});
    // Looked up again because assigning the new layout replaced the items that the old pointer
    // referred to.
    item = layout.Find(&card);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->rect.x, 360 + 1 - 1);
    EXPECT_FLOAT_EQ(item->rect.h, 3);
}


// Card faces: children laid out inside the card's rectangle in world units, through plain
// group objects without a RectTransform, with the card's scale and turns passed down.
TEST(ScreenLayout, WorldChildrenSitInTheirParentsRectangle) {
    test::TestWorld w;
    w->CreateObject("Main Camera").AddComponent<Camera>().orthographicSize = 640;  // 1 px a unit
    GameObject& card = w->CreateObject("Card");
    card.AddComponent<RectTransform>().sizeDelta = {200, 280};
    card.AddComponent<Image>();
    GameObject& group = w->CreateObject("Group", &card);  // no RectTransform
    group.GetTransform().localPosition = {10, 0, 0};
    GameObject& fill = w->CreateObject("Fill", &group);
    auto& stretch = fill.AddComponent<RectTransform>();
    stretch.anchorMin = {0, 0};
    stretch.anchorMax = {1, 1};
    // With stretched anchors the size is added to the parent's, so -20 leaves 180 x 260 of the
    // card's 200 x 280. The group between them has no rectangle, so the card's is used, moved 10
    // to the right: x is 260 + 10 + 10 = 280.
    stretch.sizeDelta = {-20, -20};
    fill.AddComponent<Image>();
    GameObject& corner = w->CreateObject("Corner", &card);
    auto& top = corner.AddComponent<RectTransform>();
    top.anchorMin = top.anchorMax = {1, 1};  // top right corner of the card
    // The pivot is the point that sits on the anchor, so the picture extends left and down from
    // the card's corner at (460, 500) and starts at x 420.
    top.pivot = {1, 1};
    top.sizeDelta = {40, 20};
    corner.AddComponent<Image>();
    GameObject& sign = w->CreateObject("Sign", &card);
    sign.AddComponent<RectTransform>().sizeDelta = {80, 40};
    sign.GetTransform().localPosition = {80, 0, 0};
    // Object angles turn counter-clockwise and the angles of draw items clockwise, so -90 here is
    // expected as 90. The item's rectangle is the one before turning, which is why it stays 80 x
    // 40.
    sign.GetTransform().localEulerAngles = {0, 0, -90};
    sign.AddComponent<Image>();

    struct Expect {
        const GameObject* object;
        ScreenRect rect;
        float angle;
    };
    // Builds a new layout on every call, so changes made to the card between calls are seen. A
    // failed ASSERT leaves only this lambda, and the later checks still run.
    auto check = [&](const std::vector<Expect>& cases, const char* when) {
        ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
        for (const Expect& e : cases) {
            const DrawItem* item = layout.Find(e.object);
            ASSERT_NE(item, nullptr) << e.object->Name() << " " << when;
            EXPECT_NEAR(item->rect.x, e.rect.x, 0.01) << e.object->Name() << " " << when;
            EXPECT_NEAR(item->rect.y, e.rect.y, 0.01) << e.object->Name() << " " << when;
            EXPECT_NEAR(item->rect.w, e.rect.w, 0.01) << e.object->Name() << " " << when;
            EXPECT_NEAR(item->rect.h, e.rect.h, 0.01) << e.object->Name() << " " << when;
            EXPECT_NEAR(item->angle, e.angle, 0.01) << e.object->Name() << " " << when;
        }
    };
    check({{&card, {260, 500, 200, 280}, 0},
           {&fill, {280, 510, 180, 260}, 0},
           {&corner, {420, 500, 40, 20}, 0},
           {&sign, {400, 620, 80, 40}, 90}},
          "at rest");
    card.GetTransform().localScale = {0.5f, 0.5f, 1};
    // Offsets halve along with sizes. The fill's centre moves from 370 to 365 and its width to 90,
    // so it starts at 320. The sign's centre moves from 440 to 400, and with a width of 40 it
    // starts at 380.
    check({{&card, {310, 570, 100, 140}, 0},
           {&fill, {320, 575, 90, 130}, 0},
           {&sign, {380, 630, 40, 20}, 90}},
          "at half size");
    card.GetTransform().localScale = {1, 1, 1};
    card.GetTransform().localEulerAngles = {0, 0, 90};  // turned a quarter counter-clockwise
    // The card's turn carries the sign from the right of its middle to 80 pixels above it, centred
    // at (360, 560). The two turns, -90 and 90 on screen, cancel out to 0.
    check({{&card, {260, 500, 200, 280}, -90}, {&sign, {320, 540, 80, 40}, 0}}, "turned");
}

TEST(ScreenLayout, FadedAndShrunkScreensAndTheWorldDrawnFarToNear) {
    test::TestWorld w;
    GameObject& canvas = w->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& panel = Panel(w.world(), "Panel", &canvas, {0, 0}, {400, 400});
    // Group alphas multiply on the way down, 0.5 * 0.5 = 0.25. The label has no group of its own
    // and takes the panel's result.
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& label = Panel(w.world(), "Label", &panel, {0, 0}, {100, 40});
    GameObject& effect = w->CreateObject("Effect");  // made first, but nearer the camera
    effect.AddComponent<Image>();
    effect.GetTransform().localPosition = {0, 0, -50};
    GameObject& card = w->CreateObject("Card");
    card.AddComponent<Image>();

    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    EXPECT_FLOAT_EQ(layout.Find(&panel)->alpha, 0.25f);
    EXPECT_FLOAT_EQ(layout.Find(&label)->alpha, 0.25f);
    EXPECT_FLOAT_EQ(layout.Find(&card)->alpha, 1.0f);
    // Both pointers lead into the same layout, whose items lie in drawing order, so the lower
    // address is the one drawn first. The comparison would mean nothing between two layouts.
    EXPECT_LT(layout.Find(&card), layout.Find(&effect)) << "the effect is drawn over the card";

    // A screen that shrinks away to nothing (its canvas scaled to 0) shows and catches nothing.
    canvas.GetTransform().localScale = {0, 0, 1};
    ScreenLayout gone = ScreenLayout::Build(w.world(), {720, 1280});
    // The panel still has an item at this scale, only with no width, so Find does not return null
    // here.
    EXPECT_FLOAT_EQ(gone.Find(&panel)->rect.w, 0);
    EXPECT_NE(gone.HitTest({360, 640}), &panel);
}

}  // namespace
}  // namespace gv
