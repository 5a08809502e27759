#pragma once
// InstanceRegistry: the World's single instances, one per class. An entry is cleared when its
// component is destroyed, so a destroyed manager counts as not registered. Managers are asked
// for many times a frame, so each class gets a small number of its own at first use and its
// entry is a plain index into a short table.

#include <atomic>
#include <cstddef>
#include <vector>

namespace gv {

class Component;

class InstanceRegistry {
public:
    template <class T>
    T* Get() const {
        size_t slot = SlotOf<T>();
        return slot < entries.size() ? static_cast<T*>(entries[slot]) : nullptr;
    }
    template <class T>
    void Set(T* instance) {
        size_t slot = SlotOf<T>();
        if (slot >= entries.size()) entries.resize(slot + 1, nullptr);
        entries[slot] = instance;
    }
    template <class T>
    void Clear() {
        size_t slot = SlotOf<T>();
        if (slot < entries.size()) entries[slot] = nullptr;
    }
    // Drops every entry that points at the component.
    void Forget(const Component* component) {
        for (Component*& entry : entries)
            if (entry == component) entry = nullptr;
    }

private:
    static size_t NextSlot() {
        static std::atomic<size_t> next{0};
        return next++;
    }
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    std::vector<Component*> entries;
};

}  // namespace gv
