#pragma once
// Small helpers the menu screens use to reach the widgets of their own object tree by child
// path, so a screen's template decides where things sit and the component only names them.

#include <string_view>

#include "engine/GameObject.h"

namespace gv {

// The component T on the descendant at path (this object itself for an empty path), or nullptr.
template <class T>
T* FindWidget(const GameObject& root, std::string_view path) {
    const GameObject* o = path.empty() ? &root : root.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

// The first descendant named name, at any depth (tree order), or nullptr; for panels whose
// template may nest their widgets.
inline GameObject* FindNamed(const GameObject& root, std::string_view name) {
    for (GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (GameObject* deeper = FindNamed(*child, name)) return deeper;
    }
    return nullptr;
}

template <class T>
T* FindNamedWidget(const GameObject& root, std::string_view name) {
    GameObject* o = FindNamed(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}

// The descendant at path, or nullptr.
inline GameObject* FindChild(const GameObject& root, std::string_view path) {
    return root.Find(path);
}

// Shows or hides an optional object.
inline void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Shows or hides the object carrying an optional component.
template <class T>
void SetShownOf(T* component, bool shown) {
    if (component) component->Owner().SetActive(shown);
}

}  // namespace gv
