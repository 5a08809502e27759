#pragma once
// GameObject: a node of the World's object tree with a name, an active flag, a transform, an
// ordered list of children and its components. Objects are created and destroyed through the
// World, which owns them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector.h"

namespace gv {

class Component;
class World;

// The component as a T, or nullptr (defined in Component.h).
template <class T>
T* ComponentAs(Component* component);

// Position, scale and rotation (degrees about each axis; 2D uses z) relative to the parent.
struct Transform {
    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    Vector3 localEulerAngles;
};

class GameObject {
public:
    GameObject(World& world, uint64_t id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    World& GetWorld() const { return world; }
    // The names from the root down, joined by "/".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    // Kept up to date by SetActive and SetParent: the frame asks it of every component.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    // True from Destroy until the object is removed at the end of the frame.
    bool IsDestroyed() const { return destroyPending; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);
    Vector3 WorldScale() const;

    GameObject* Parent() const { return parent; }
    const std::vector<GameObject*>& Children() const { return children; }
    // Moves the object under a new parent (nullptr: a root), keeping its local transform.
    void SetParent(GameObject* newParent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by path of child names: "Poision/count/1". Inactive ones are found too.
    GameObject* Find(std::string_view path) const;
    GameObject* Child(int index) const;

    Component& AddComponent(std::unique_ptr<Component> component);
    // Defined in Component.h, beside the class every T derives from.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (T* typed = ComponentAs<T>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components)
            if (T* typed = ComponentAs<T>(c.get())) found.push_back(typed);
        return found;
    }
    // This object first, then its descendants in tree order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls the named method on every component that has it; true if one had.
    bool SendMessage(std::string_view method);

private:
    friend class World;
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (GameObject* child : children) child->CollectInChildren(found, includeInactive);
    }
    void DetachFromParent();
    // Works out activeInHierarchy again for this object and its subtree.
    void RefreshActiveInHierarchy();

    World& world;
    uint64_t id;
    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
    bool persistent = false;
    Transform transform;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace gv
