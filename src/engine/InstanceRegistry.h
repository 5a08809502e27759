#pragma once
// InstanceRegistry: the World's single instances, one per class. An entry is cleared when its
// component is destroyed, so a destroyed manager counts as not registered.

#include <map>
#include <typeindex>

namespace gv {

class Component;

class InstanceRegistry {
public:
    template <class T>
    T* Get() const {
        auto it = entries.find(std::type_index(typeid(T)));
        return it == entries.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void Set(T* instance) {
        entries[std::type_index(typeid(T))] = instance;
    }
    template <class T>
    void Clear() {
        entries.erase(std::type_index(typeid(T)));
    }
    // Drops every entry that points at the component.
    void Forget(const Component* component) {
        std::erase_if(entries, [component](const auto& e) { return e.second == component; });
    }

private:
    std::map<std::type_index, Component*> entries;
};

}  // namespace gv
