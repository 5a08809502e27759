#include "platform/layout/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gv {
namespace {

// Maps a node's local point to canvas space (y up): p' = origin + scale * p.
struct Affine {
    Vector2 origin;
    Vector2 scale{1, 1};
    float angle = 0;
    Vector2 Apply(Vector2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
};

// A 2 x 2 matrix (a b / c d) taking local offsets to world offsets.
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1;
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y, c * p.x + d * p.y}; }
    friend Matrix operator*(const Matrix& l, const Matrix& r) {
        return {l.a * r.a + l.b * r.c, l.a * r.b + l.b * r.d, l.c * r.a + l.d * r.c,
                l.c * r.b + l.d * r.d};
    }
    float ColumnX() const { return std::sqrt(a * a + c * c); }
    float ColumnY() const { return std::sqrt(b * b + d * d); }
};

// Where a world node's children are placed: its pivot point, its matrix, its rectangle.
struct WorldFrame {
    Vector2 origin;
    Matrix m;
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    float depth = 0;       // world z: nearer the camera (smaller) is drawn later
    float depthScale = 1;  // world units per local z unit
};

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;  // y up, local to the parent's space
};

struct Builder {
    ScreenLayout& layout;
    const Camera* camera;
    float uiTextScale = 1;
    std::vector<float>* depths = nullptr;  // world z of each item, while the world is laid out
    float depth = 0;
    float groupAlpha = 1;  // product of the canvas groups over the node being laid out

    // Enters a node: its canvas group, if enabled, fades everything under it.
    float EnterGroup(const GameObject& o) {
        float outer = groupAlpha;
        if (auto* group = o.GetComponent<CanvasGroup>(); group && group->Enabled())
            groupAlpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        return outer;
    }

    void AddItems(const GameObject& o, ScreenRect rect, float angle, float scale, float squash = 1,
                  float scaleAcross = -1) {
        auto add = [&](DrawItem item) {
            if (depths) depths->push_back(depth);
            item.object = &o;
            item.rect = rect;
            item.angle = angle;
            item.scale = scale;
            item.scaleAcross = scaleAcross < 0 ? scale : scaleAcross;
            item.squash = squash;
            item.alpha = groupAlpha;
            layout.items.push_back(item);
        };
        if (auto* image = o.GetComponent<Image>(); image && image->IsActiveAndEnabled()) {
            DrawItem item;
            item.kind = DrawItem::Kind::Picture;
            item.image = image;
            item.raycast = image->raycastTarget;
            add(item);
        }
        if (auto* raw = o.GetComponent<RawImage>(); raw && raw->IsActiveAndEnabled()) {
            DrawItem item;
            item.kind = DrawItem::Kind::Texture;
            item.rawImage = raw;
            item.raycast = raw->raycastTarget;
            add(item);
        }
        if (auto* text = o.GetComponent<Text>(); text && text->IsActiveAndEnabled()) {
            DrawItem item;
            item.kind = DrawItem::Kind::Label;
            item.text = text;
            item.raycast = text->raycastTarget;
            if (auto* outline = o.GetComponent<Outline>(); outline && outline->Enabled())
                item.outline = outline;
            add(item);
        }
    }

    // A node under a canvas: its rectangle follows its RectTransform inside the parent's.
    void Ui(const GameObject& o, UiRect parent, Affine parentXf) {
        if (!o.ActiveSelf() || o.IsDestroyed()) return;
        const Transform& t = o.GetTransform();
        UiRect r = parent;
        Vector2 pivot{0.5f, 0.5f};
        if (auto* rt = o.GetComponent<RectTransform>()) {
            pivot = rt->pivot;
            Vector2 anchorSpan{(rt->anchorMax.x - rt->anchorMin.x) * parent.w,
                               (rt->anchorMax.y - rt->anchorMin.y) * parent.h};
            r.w = anchorSpan.x + rt->sizeDelta.x;
            r.h = anchorSpan.y + rt->sizeDelta.y;
            float px = parent.x + rt->anchorMin.x * parent.w + anchorSpan.x * pivot.x +
                       rt->anchoredPosition.x;
            float py = parent.y + rt->anchorMin.y * parent.h + anchorSpan.y * pivot.y +
                       rt->anchoredPosition.y;
            // Moving the object (its local position) moves its rectangle too.
            r.x = px - pivot.x * r.w + t.localPosition.x;
            r.y = py - pivot.y * r.h + t.localPosition.y;
        } else {
            r.x += t.localPosition.x;
            r.y += t.localPosition.y;
        }
        Vector2 pivotPoint{r.x + pivot.x * r.w, r.y + pivot.y * r.h};
        Affine xf;
        xf.scale = {parentXf.scale.x * t.localScale.x, parentXf.scale.y * t.localScale.y};
        xf.origin = {parentXf.origin.x + parentXf.scale.x * pivotPoint.x * (1 - t.localScale.x),
                     parentXf.origin.y + parentXf.scale.y * pivotPoint.y * (1 - t.localScale.y)};
        xf.angle = parentXf.angle + t.localEulerAngles.z;
        float flip = std::fabs(std::cos(t.localEulerAngles.y * 3.14159265f / 180.0f));
        Vector2 a = xf.Apply({r.x, r.y});
        Vector2 b = xf.Apply({r.x + r.w, r.y + r.h});
        float w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
        float cx = (a.x + b.x) / 2;
        ScreenRect screenRect{cx - w * flip / 2, layout.screen.y - std::max(a.y, b.y), w * flip, h};
        float outer = EnterGroup(o);
        AddItems(o, screenRect, -xf.angle, std::fabs(xf.scale.y) * uiTextScale, flip,
                 std::fabs(xf.scale.x) * uiTextScale);
        for (const GameObject* child : o.Children()) Ui(*child, r, xf);
        groupAlpha = outer;
    }

    // A node in the world, placed by the camera. RectTransform sizes are world units; a child
    // rectangle sits in its parent's by anchors and pivot, and an object without one passes its
    // parent's rectangle on, so the faces of cards keep their layout under plain group objects.
    // Turning about y (a card flipping over) squashes x, about x squashes y.
    void WorldNode(const GameObject& o, const WorldFrame& parent) {
        if (!o.ActiveSelf() || o.IsDestroyed()) return;
        if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->Enabled()) return;
        const Transform& t = o.GetTransform();
        Vector2 local{t.localPosition.x, t.localPosition.y};
        Vector2 size = parent.size;
        Vector2 centre{0, 0};  // of the own rectangle, relative to the pivot point
        const RectTransform* rt = o.GetComponent<RectTransform>();
        if (rt) {
            Vector2 span{(rt->anchorMax.x - rt->anchorMin.x) * parent.size.x,
                         (rt->anchorMax.y - rt->anchorMin.y) * parent.size.y};
            size = {span.x + rt->sizeDelta.x, span.y + rt->sizeDelta.y};
            // The parent's rectangle around its pivot point, then the anchors within it.
            Vector2 lowerLeft{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
            local.x += lowerLeft.x + rt->anchorMin.x * parent.size.x + span.x * rt->pivot.x +
                       rt->anchoredPosition.x;
            local.y += lowerLeft.y + rt->anchorMin.y * parent.size.y + span.y * rt->pivot.y +
                       rt->anchoredPosition.y;
            centre = {(0.5f - rt->pivot.x) * size.x, (0.5f - rt->pivot.y) * size.y};
        }
        constexpr float kDegrees = 3.14159265f / 180.0f;
        float squashX = std::fabs(std::cos(t.localEulerAngles.y * kDegrees));
        float squashY = std::fabs(std::cos(t.localEulerAngles.x * kDegrees));
        float c = std::cos(t.localEulerAngles.z * kDegrees), s = std::sin(t.localEulerAngles.z * kDegrees);
        // Own matrix: scale, then turn about z, then the squash of the turns about x and y.
        Matrix own{squashX * c * t.localScale.x, -squashX * s * t.localScale.y,
                   squashY * s * t.localScale.x, squashY * c * t.localScale.y};
        WorldFrame frame;
        frame.origin = parent.origin + parent.m.Apply(local);
        frame.m = parent.m * own;
        frame.size = size;
        frame.pivot = rt ? rt->pivot : parent.pivot;
        frame.depth = parent.depth + parent.depthScale * t.localPosition.z;
        frame.depthScale = parent.depthScale * t.localScale.z;
        depth = frame.depth;
        float outer = EnterGroup(o);
        if (!rt) centre = {(0.5f - parent.pivot.x) * size.x, (0.5f - parent.pivot.y) * size.y};
        {
            // Without a camera the world is seen one unit to a pixel, centred on the origin, so
            // a scene that forgot its camera still shows its board.
            float ppu = camera ? camera->PixelsPerUnit(layout.screen) : 1.0f;
            Vector2 mid = frame.origin + frame.m.Apply(centre);
            Vector2 screenMid = camera ? camera->WorldToScreenPoint({mid.x, mid.y, 0}, layout.screen)
                                       : Vector2{layout.screen.x / 2 + mid.x, layout.screen.y / 2 - mid.y};
            float w = frame.m.ColumnX() * size.x * ppu, h = frame.m.ColumnY() * size.y * ppu;
            // Screen y grows downward: a counter-clockwise world turn is a negative screen angle.
            float angle = -std::atan2(frame.m.c, frame.m.a) / kDegrees;
            float sy = frame.m.ColumnY();
            float squash = sy > 0 ? std::min(1.0f, frame.m.ColumnX() / sy) : 1.0f;
            AddItems(o, {screenMid.x - w / 2, screenMid.y - h / 2, w, h}, angle, sy * ppu, squash);
        }
        for (const GameObject* child : o.Children()) WorldNode(*child, frame);
        groupAlpha = outer;
    }
};

void CollectCanvases(const GameObject& o, std::vector<std::pair<int, const GameObject*>>& out) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.emplace_back(canvas->sortingOrder, &o);
        return;
    }
    for (const GameObject* child : o.Children()) CollectCanvases(*child, out);
}

}  // namespace

ScreenLayout ScreenLayout::Build(const World& world, Vector2 screen, float uiTextScale) {
    ScreenLayout layout;
    layout.screen = screen;
    Builder builder{layout, world.FindObjectOfType<Camera>(), uiTextScale};
    // The world is drawn far to near, as a camera looking along +z sees it; objects at the same
    // depth keep the order of the object tree (a card's face over its slab).
    std::vector<float> depths;
    builder.depths = &depths;
    for (const GameObject* root : world.Roots()) builder.WorldNode(*root, WorldFrame{});
    builder.depths = nullptr;
    std::vector<size_t> order(layout.items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return depths[a] > depths[b]; });
    std::vector<DrawItem> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(layout.items[i]);
    layout.items = std::move(sorted);
    std::vector<std::pair<int, const GameObject*>> canvases;
    for (const GameObject* root : world.Roots()) CollectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    UiRect full{0, 0, screen.x, screen.y};
    for (const auto& [order, canvas] : canvases) {
        float outer = builder.EnterGroup(*canvas);
        builder.AddItems(*canvas, {0, 0, screen.x, screen.y}, 0, 1);
        // A canvas scaled (a screen popping in or shrinking away) scales about the screen's
        // middle; one scaled to nothing shows nothing.
        const Vector3& s = canvas->GetTransform().localScale;
        Affine xf;
        xf.scale = {s.x, s.y};
        xf.origin = {screen.x / 2 * (1 - s.x), screen.y / 2 * (1 - s.y)};
        UiRect area = full;
        Vector2 ref = canvas->GetComponent<Canvas>()->referenceResolution;
        if (ref.x > 0 && ref.y > 0) {
            // The reference rectangle, scaled to fit and centred, inside the canvas's own scale.
            float k = std::min(screen.x / ref.x, screen.y / ref.y);
            Vector2 offset{(screen.x - ref.x * k) / 2, (screen.y - ref.y * k) / 2};
            xf.origin = {xf.origin.x + s.x * offset.x, xf.origin.y + s.y * offset.y};
            xf.scale = {s.x * k, s.y * k};
            area = {0, 0, ref.x, ref.y};
        }
        for (const GameObject* child : canvas->Children()) builder.Ui(*child, area, xf);
        builder.groupAlpha = outer;
    }
    return layout;
}

const GameObject* ScreenLayout::HitTest(Vector2 point) const {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycast && it->rect.Contains(point)) return it->object;
    return nullptr;
}

const DrawItem* ScreenLayout::Find(const GameObject* object) const {
    for (const DrawItem& item : items)
        if (item.object == object) return &item;
    return nullptr;
}

}  // namespace gv
