#pragma once
// Component: a piece of behaviour attached to a GameObject. The World calls its hooks:
//   Awake      when created (or when its object first becomes active),
//   OnEnable   after Awake and whenever it becomes active and enabled again,
//   Start      once, just before its first Update,
//   FixedUpdate zero or more times a frame, once per fixed time step of game time passed,
//   Update     every frame, in creation order; LateUpdate after the frame's timed sequences,
//   OnDisable  when its object is deactivated or it is disabled,
//   OnDestroy  when its object is destroyed at the end of the frame.
// It owns its timed sequences and its calls scheduled by name; both end with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Sequence.h"

namespace gv {

class Fields;
class GameObject;
class World;
struct Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *owner; }
    World& GetWorld() const;
    Transform& GetTransform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { inheritedHooks |= kFixedUpdateHook; }
    virtual void Update() { inheritedHooks |= kUpdateHook; }
    virtual void LateUpdate() { inheritedHooks |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The program goes to the background (paused) or comes back; and it is about to end.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Reads authored field values when built from a template (before Awake).
    virtual void Load(const Fields&) {}

    // Pointer events on this component's object, delivered at the start of a frame. An event
    // that no component of the hit object overrides goes on to its parent.
    virtual void OnPointerDown(const PointerEvent&);
    virtual void OnPointerUp(const PointerEvent&);
    virtual void OnPointerClick(const PointerEvent&);

    // Timed sequences owned by this component.
    SequenceHandle StartSequence(Sequence sequence);
    // Stops the sequence if it runs and clears the handle.
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();
    bool IsRunning(SequenceHandle handle) const;

    // Methods reachable by name: animation events, scheduled calls, messages.
    void RegisterMethod(std::string name, std::function<void()> method);
    bool HasMethod(std::string_view name) const;
    // Runs the named method if this component has it; returns whether it had.
    bool CallMethod(std::string_view name);

    // Calls the named method after delay seconds of game time (at most once per frame).
    void Invoke(const std::string& name, float delay);
    // Calls the named method after first seconds, then every interval seconds.
    void InvokeRepeating(const std::string& name, float first, float interval);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    template <class T>
    T* GetComponent() const;

    // Registers this component as the World's single instance of T. A later copy destroys its
    // own object and returns false; persistent instances survive scene loads.
    template <class T>
    bool ClaimSingleInstance(T* self, bool persistent);

    bool IsAwake() const { return awoken; }
    // A component whose class has neither Start nor a per-frame hook is never started: nothing
    // would run.
    bool IsStarted() const { return started; }

    // Whether the last pointer hook called was a default one (for the World's dispatch).
    static bool TakePointerIgnored();

    // A new T that already knows which per-frame hooks its class leaves empty, so the World
    // never lists it for those (objects built inactive would otherwise stay listed).
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        using Hook = void (Component::*)();
        unsigned char hooks = 0;
        if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= kFixedUpdateHook;
        if constexpr (std::is_same_v<decltype(&T::Update), Hook>) hooks |= kUpdateHook;
        if constexpr (std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= kLateUpdateHook;
        if constexpr (std::is_same_v<decltype(&T::Start), Hook>) hooks |= kStartHook;
        made->inheritedHooks = hooks;
        return made;
    }

private:
    friend class GameObject;
    friend class World;

    // The per-frame hooks left as the empty defaults mark themselves here when first called, so
    // the World drops the component from that hook's pass instead of calling it every frame.
    // kStartHook is only ever known from the type (a default Start gives nothing to see).
    enum : unsigned char { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kStartHook = 8 };
    static constexpr unsigned char kNoFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook | kStartHook;
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    GameObject* owner = nullptr;
    unsigned char inheritedHooks = 0;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    size_t updateSlot = 0;  // in the World's list of every component
    // In the World's fixed, update and late passes (kNotListed once dropped from one).
    size_t passSlots[3] = {kNotListed, kNotListed, kNotListed};
    std::vector<std::pair<std::string, std::function<void()>>> methods;
};

}  // namespace gv

#include "engine/GameObject.h"
#include "engine/World.h"

namespace gv {

// Whether a component's class is a T is worked out by a dynamic_cast once per class and kept
// (per T, in a small table by the class's type_info): objects are asked for their components
// every frame, and a dynamic_cast that misses walks the whole class tree. A class that is not a
// Component (an interface beside it) is always cast.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (!std::is_base_of_v<Component, std::remove_cv_t<T>>) {
        return dynamic_cast<T*>(component);
    } else {
        struct Known {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        constexpr size_t kSlots = 32;
        static thread_local Known known[kSlots];
        const std::type_info* type = &typeid(*component);
        Known& slot = known[(reinterpret_cast<uintptr_t>(type) >> 4) % kSlots];
        if (slot.type != type) slot = {type, dynamic_cast<T*>(component) != nullptr};
        return slot.is ? static_cast<T*>(component) : nullptr;
    }
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(Component::Create<T>(std::forward<Args>(args)...)));
}

inline bool Component::IsActiveAndEnabled() const {
    return enabled && awoken && !owner->IsDestroyed() && owner->ActiveInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
bool Component::ClaimSingleInstance(T* self, bool persistent) {
    World& world = GetWorld();
    T* existing = world.Instances().Get<T>();
    if (existing && existing != self) {
        world.Destroy(&Owner());
        return false;
    }
    world.Instances().Set<T>(self);
    if (persistent) world.DontDestroyOnLoad(&Owner());
    return true;
}

}  // namespace gv
