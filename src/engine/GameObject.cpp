/*
 * Maintains the object tree and works out world-space values and active state from it. Sibling
 * order lives in the parent's children or, without a parent, in the world's roots, and reparenting
 * changes that list and the parent pointer together. SetActive and SetParent refresh the cached
 * activeInHierarchy down the subtree, then tell the World only if this object's effective state
 * changed. World position, scale and rotation are not cached: they are computed by walking up the
 * parents.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/World.h"

namespace gv {

GameObject::GameObject(World& world, uint64_t id, std::string name)
    : world(world), id(id), name(std::move(name)) {}

// Defined here because destroying the component pointers needs the full Component type, which the
// header only declares.
GameObject::~GameObject() = default;

std::string GameObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void GameObject::RefreshActiveInHierarchy() {
    // Relies on the parent's cached flag, so a parent must be refreshed before its children.
    bool active = activeSelf && (!parent || parent->activeInHierarchy);
    // A subtree already in that state below an unchanged node stays as it is.
    if (active == activeInHierarchy) return;
    // Set before the loop, as the children read it. A child that is switched off itself stays
    // inactive whatever happens above, so its subtree is skipped.
    activeInHierarchy = active;
    for (GameObject* child : children)
        if (child->activeSelf) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // Switching on an object under an inactive parent gives false before and after, so the World
    // is not told.
    bool before = ActiveInHierarchy();
    activeSelf = value;
    RefreshActiveInHierarchy();
    bool after = ActiveInHierarchy();
    if (before == after) return;
    if (after)
        world.Activate(this);
    else
        world.Deactivate(this);
}

namespace {

// Turns v about the z axis: (1, 0) by 90 degrees becomes about (0, 1).
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float WorldRotationZ(const GameObject* o) {
    float z = 0;
    for (; o; o = o->Parent()) z += o->GetTransform().localEulerAngles.z;
    return z;
}

}  // namespace

Vector3 GameObject::WorldScale() const {
    Vector3 s = transform.localScale;
    for (const GameObject* p = parent; p; p = p->parent) {
        const Vector3& ps = p->transform.localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// The local position is scaled, then turned, then moved. Under a root parent at (10, 0) with scale
// 2 and 90 degrees, local (3, 0) becomes (6, 0), then (0, 6), then (10, 6).
Vector3 GameObject::WorldPosition() const {
    if (!parent) return transform.localPosition;
    Vector3 ps = parent->WorldScale();
    Vector3 scaled{transform.localPosition.x * ps.x, transform.localPosition.y * ps.y,
                   transform.localPosition.z * ps.z};
    return parent->WorldPosition() + RotateZ(scaled, WorldRotationZ(parent));
}

void GameObject::SetWorldPosition(Vector3 position) {
    if (!parent) {
        transform.localPosition = position;
        return;
    }
    // Undoes the steps of WorldPosition in reverse order: subtract, turn back, then divide by the
    // scale.
    Vector3 local = RotateZ(position - parent->WorldPosition(), -WorldRotationZ(parent));
    Vector3 ps = parent->WorldScale();
    // On an axis with zero parent scale no local value can reach the target, so 0 is stored
    // instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    transform.localPosition = {safeDiv(local.x, ps.x), safeDiv(local.y, ps.y),
                               safeDiv(local.z, ps.z)};
}

// Leaves the object in no list at all; SetParent must add it to one straight afterwards.
void GameObject::DetachFromParent() {
    auto& siblings = parent ? parent->children : world.roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent) return;
    // A cycle would make the walks up the parents endless. Checked before detaching, so a refused
    // move changes nothing.
    for (GameObject* p = newParent; p; p = p->parent)
        if (p == this) return;  // never under one's own descendant
    // Must be read before the move, because the refresh overwrites the cached flag.
    bool before = ActiveInHierarchy();
    DetachFromParent();
    parent = newParent;
    (newParent ? newParent->children : world.roots).push_back(this);
    RefreshActiveInHierarchy();
    bool after = ActiveInHierarchy();
    if (before != after) {
        if (after)
            world.Activate(this);
        else
            world.Deactivate(this);
    }
}

int GameObject::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : world.roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent ? parent->children : world.roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so index is the final position: in a, b, c, d, moving a to 3
    // gives b, c, d, a.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
    auto& siblings = parent ? parent->children : world.roots;
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)];
}

// Among children of the same name the first is followed, without trying the others if the rest of
// the path fails. An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children) {
            if (child->name == segment) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the move empties the pointer; it stays valid when the vector grows, since the
    // component itself does not move.
    Component& ref = *component;
    ref.owner = this;
    components.push_back(std::move(component));
    world.OnComponentAdded(&ref);
    return ref;
}

bool GameObject::SendMessage(std::string_view method) {
    bool any = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->CallMethod(method)) any = true;
    return any;
}

}  // namespace gv
