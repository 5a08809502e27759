/*
 * Works out which buttons and toggles the keyboard can reach and which one has the focus. Only an
 * object's id is kept; Move and Focused rebuild the list from the layout they are given, and the
 * pointers returned lead into that layout's items, so they must not outlive it.
 */
#include "platform/layout/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace gv {
namespace {

Vector2 Centre(const DrawItem& item) {
    return {item.rect.x + item.rect.w / 2, item.rect.y + item.rect.h / 2};
}

// A tap on the control's own icon or label still reaches it: clicks go up to the parents.
bool Reaches(const GameObject* hit, const GameObject* control) {
    for (; hit; hit = hit->Parent())
        if (hit == control) return true;
    return false;
}

}  // namespace

bool KeyboardFocus::IsUsable(const GameObject& o) {
    // A Button that is off does not settle it: a usable Toggle on the same object is enough.
    if (auto* b = o.GetComponent<Button>(); b && b->IsActiveAndEnabled() && b->interactable) return true;
    if (auto* t = o.GetComponent<Toggle>(); t && t->IsActiveAndEnabled() && t->interactable) return true;
    return false;
}

std::vector<const DrawItem*> KeyboardFocus::Controls(const ScreenLayout& layout) {
    std::vector<const DrawItem*> controls;
    for (const DrawItem& item : layout.items) {
        if (!item.raycast || !item.object || !IsUsable(*item.object)) continue;
        // Only the centre is tested, so a control covered there is skipped even when its edges
        // show.
        if (!Reaches(layout.HitTest(Centre(item)), item.object)) continue;  // covered
        // An object may have several drawings that take taps; the first one found stands for it,
        // so Tab stops there once.
        if (std::any_of(controls.begin(), controls.end(),
                        [&](const DrawItem* c) { return c->object == item.object; }))
            continue;
        controls.push_back(&item);
    }
    // Reading order; controls less than a third of a button apart in height share a line.
    std::stable_sort(controls.begin(), controls.end(), [](const DrawItem* a, const DrawItem* b) {
        Vector2 ca = Centre(*a), cb = Centre(*b);
        // Centres at heights 100 and 115 are ordered by x, those at 100 and 125 by height.
        if (std::fabs(ca.y - cb.y) > 20) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return controls;
}

void KeyboardFocus::Move(const ScreenLayout& layout, bool backwards) {
    std::vector<const DrawItem*> controls = Controls(layout);
    if (controls.empty()) {
        // Id 0 stands for no focus.
        focused = 0;
        return;
    }
    auto at = std::find_if(controls.begin(), controls.end(),
                           [&](const DrawItem* c) { return c->object->Id() == focused; });
    size_t n = controls.size();
    // Adding n - 1 steps back without going below zero: of 4 controls, index 0 goes back to (0 +
    // 3) % 4 = 3, and 3 goes forward to 0.
    size_t next;
    if (at == controls.end())
        next = backwards ? n - 1 : 0;
    else
        next = (static_cast<size_t>(at - controls.begin()) + (backwards ? n - 1 : 1)) % n;
    focused = controls[next]->object->Id();
}

// A control that is not found keeps its id in focused, so it has the focus again if it returns
// before the next Move.
const DrawItem* KeyboardFocus::Focused(const ScreenLayout& layout) const {
    if (focused == 0) return nullptr;
    for (const DrawItem* c : Controls(layout))
        if (c->object->Id() == focused) return c;
    return nullptr;
}

}  // namespace gv
