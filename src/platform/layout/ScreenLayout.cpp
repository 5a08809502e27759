#include "platform/layout/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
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

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;  // y up, local to the parent's space
};

struct Builder {
    ScreenLayout& layout;
    const Camera* camera;

    void AddItems(const GameObject& o, ScreenRect rect, float angle, float scale) {
        auto add = [&](DrawItem item) {
            item.object = &o;
            item.rect = rect;
            item.angle = angle;
            item.scale = scale;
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
            r.x = px - pivot.x * r.w;
            r.y = py - pivot.y * r.h;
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
        AddItems(o, screenRect, -xf.angle, std::fabs(xf.scale.y));
        for (const GameObject* child : o.Children()) Ui(*child, r, xf);
    }

    // A node in the world: placed by the camera; RectTransform sizes are world units.
    void WorldNode(const GameObject& o) {
        if (!o.ActiveSelf() || o.IsDestroyed()) return;
        if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->Enabled()) return;
        if (camera) {
            float ppu = camera->PixelsPerUnit(layout.screen);
            Vector3 scale = o.WorldScale();
            Vector2 size{1, 1};
            if (auto* rt = o.GetComponent<RectTransform>()) size = rt->sizeDelta;
            float flip = std::fabs(std::cos(o.GetTransform().localEulerAngles.y * 3.14159265f / 180.0f));
            float w = size.x * std::fabs(scale.x) * ppu * flip, h = size.y * std::fabs(scale.y) * ppu;
            Vector2 c = camera->WorldToScreenPoint(o.WorldPosition(), layout.screen);
            float angle = 0;
            for (const GameObject* p = &o; p; p = p->Parent()) angle -= p->GetTransform().localEulerAngles.z;
            AddItems(o, {c.x - w / 2, c.y - h / 2, w, h}, angle, std::fabs(scale.y));
        }
        for (const GameObject* child : o.Children()) WorldNode(*child);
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

ScreenLayout ScreenLayout::Build(const World& world, Vector2 screen) {
    ScreenLayout layout;
    layout.screen = screen;
    Builder builder{layout, world.FindObjectOfType<Camera>()};
    for (const GameObject* root : world.Roots()) builder.WorldNode(*root);
    std::vector<std::pair<int, const GameObject*>> canvases;
    for (const GameObject* root : world.Roots()) CollectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    UiRect full{0, 0, screen.x, screen.y};
    for (const auto& [order, canvas] : canvases) {
        builder.AddItems(*canvas, {0, 0, screen.x, screen.y}, 0, 1);
        for (const GameObject* child : canvas->Children()) builder.Ui(*child, full, Affine{});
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
