#pragma once
// World: one running game. Owns the object tree, the clock, the timed sequences and scheduled
// calls, the two random streams, the template library, the ports and the single-instance
// registry. Step(dt) runs one frame:
//   input events -> due scheduled calls -> FixedUpdate per fixed step passed -> Start/Update
//   (creation order) -> timed sequences
//   (start order) -> LateUpdate -> objects destroyed this frame removed -> scene change -> render.
// A test makes a fresh World per case; the class-wide Instance of a manager is an entry of the
// current World's registry and ends with it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InstanceRegistry.h"
#include "engine/InvokeScheduler.h"
#include "engine/Ports.h"
#include "engine/Random.h"
#include "engine/SequenceRunner.h"
#include "engine/Time.h"

namespace gv {

class Component;
class Resources;
class ResourceLibrary;

// Scene builders by name, registered by the game at start-up (program-wide, immutable in play).
class SceneRegistry {
public:
    using Builder = std::function<void(World&)>;
    static SceneRegistry& Global();
    void Register(const std::string& name, Builder builder);
    const Builder* Find(const std::string& name) const;

private:
    std::map<std::string, Builder> builders;
};

class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World being run (the most recently created one still alive).
    static World& Current();
    static World* CurrentOrNull();

    // Runs one frame of dt real seconds (scaled by the time scale for game time).
    void Step(float dt);
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Steps frames until the predicate holds or maxFrames have run; returns whether it held.
    bool StepUntil(int maxFrames, const std::function<bool()>& predicate, float dt = 1.0f / 60.0f);

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Removes the object and its descendants at the end of the current (or next) frame, or after
    // delay seconds. Until then it still exists but counts as destroyed.
    void Destroy(GameObject* object, float delay = 0);
    // Removes the object now; for teardown and scene loads, never inside a component's hook.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* FindById(uint64_t id) const;
    // An active object by name, or by path from a root ("Canvas/Panel/Text").
    GameObject* Find(std::string_view nameOrPath) const;
    const std::vector<GameObject*>& Roots() const { return roots; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : roots)
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (GameObject* root : roots)
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
        return found;
    }
    size_t ObjectCount() const { return objects.size(); }

    // Scenes: builders registered by name. The load happens at the end of the current (or next)
    // frame: every object not kept alive is destroyed, then the scene is built.
    void LoadScene(const std::string& name);
    // Loads at once; for program start and test setup only, never from a component's hook.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveScene() const { return activeScene; }

    // Clock and randomness.
    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    Screen& GetScreen() { return screen; }
    Random& RulesRandom() { return rules; }
    Random& CosmeticRandom() { return cosmetic; }
    uint64_t Seed() const { return seed; }

    SequenceRunner& Sequences() { return sequences; }
    InvokeScheduler& Invokes() { return invokes; }
    InstanceRegistry& Instances() { return instances; }
    Input& GetInput() { return input; }
    // Queues an input event for the start of the next frame.
    void PushInput(const InputEvent& event) { pendingInput.push_back(event); }
    // While set, only the events it accepts reach the frame (a replay keeps the board's input
    // to itself); an empty one lets everything through.
    void SetInputFilter(std::function<bool(const InputEvent&)> filter) { inputFilter = std::move(filter); }

    // Templates and clips.
    Resources& GetResources();
    void SetResourceLibrary(std::shared_ptr<const ResourceLibrary> library);

    // Ports, one per interface type; later subsystems add their own without touching World.
    template <class T>
    T* Port() const {
        auto it = ports.find(std::type_index(typeid(T)));
        return it == ports.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // The type is always written out: SetPort<IFiles>(std::make_unique<DiskFiles>(...)).
    template <class T>
    T& SetPort(std::type_identity_t<std::unique_ptr<T>> port) {
        T& ref = *port;
        ports[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(port));
        return ref;
    }
    // Puts port in place of the current one of its type and hands that one back, so a caller can
    // put it back later (a replay runs on files of its own).
    template <class T>
    std::shared_ptr<T> ExchangePort(std::shared_ptr<T> port) {
        std::shared_ptr<void>& slot = ports[std::type_index(typeid(T))];
        std::shared_ptr<T> old = std::static_pointer_cast<T>(slot);
        slot = std::move(port);
        return old;
    }
    // A per-World object of type T, made on first use and kept until the World ends: the home of
    // state that the game reaches through class-wide holders (the game record, for one).
    template <class T>
    T& Service() {
        auto it = services.find(std::type_index(typeid(T)));
        if (it == services.end())
            it = services.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
        return *static_cast<T*>(it->second.get());
    }
    IFiles* Files() const { return Port<IFiles>(); }
    IPrefs* Prefs() const { return Port<IPrefs>(); }
    // The wall clock; a ManualClock until the platform installs its own.
    IClock& Clock() const { return *Port<IClock>(); }
    void SetRenderer(IRenderer* renderer) { this->renderer = renderer; }
    IRenderer* Renderer() const { return renderer; }
    // The World is being destroyed (the program ends): objects going now do not leave a scene.
    bool TearingDown() const { return tearingDown; }
    // Runs task once, after the current (or next) frame has been drawn, outside any frame: work
    // that changes scenes and steps frames of its own (rebuilding a stage from its journal).
    void RunAfterFrame(std::function<void()> task) { afterFrame.push_back(std::move(task)); }
    // Something draws this World (cosmetic work can be skipped when nothing does).
    bool HasRenderer() const { return renderer != nullptr; }

    // Tells every awake component that the program is paused or resumed, or about to end.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Used by GameObject and Component.
    void OnComponentAdded(Component* component);
    // Runs Awake (and OnEnable) of a component whose object is active, once.
    void WakeComponent(Component* component) { AwakeComponent(component); }
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    bool InStep() const { return inStep; }

private:
    friend class GameObject;
    void AwakeComponent(Component* component);
    void DispatchInput();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void RemoveDestroyed();
    void RunDelayedDestroys();
    void FinishScene();
    void CompactUpdateOrder();
    void DropFromPass(Component* component, int pass);
    void TearDown(GameObject* object);
    void Free(GameObject* object);

    uint64_t seed;
    Time time;
    Screen screen;
    Random rules;
    Random cosmetic;
    Input input;
    std::vector<InputEvent> pendingInput;
    std::function<bool(const InputEvent&)> inputFilter;
    SequenceRunner sequences{time};
    InvokeScheduler invokes;
    InstanceRegistry instances;
    std::unordered_map<uint64_t, std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    std::vector<Component*> updateOrder;  // every component, in creation order
    size_t nullsInUpdateOrder = 0;
    // Per frame pass, in creation order, the components whose hook for it may do something.
    enum { kFixedPass, kUpdatePass, kLatePass, kPasses };
    std::vector<Component*> passes[kPasses];
    size_t nullsInPasses = 0;
    double fixedTime = 0;
    std::vector<GameObject*> destroyQueue;
    std::vector<std::pair<uint64_t, double>> delayedDestroys;
    std::unordered_map<std::type_index, std::shared_ptr<void>> ports;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services;
    std::unique_ptr<Resources> resources;
    IRenderer* renderer = nullptr;
    std::vector<std::function<void()>> afterFrame;
    std::string activeScene;
    std::string pendingScene;
    uint64_t nextObjectId = 1;
    bool inStep = false;
    bool quitRequested = false;
    bool tearingDown = false;
    World* previousCurrent = nullptr;
};

// The registered single instance of T in the current World, or nullptr.
template <class T>
T* InstanceOf() {
    World* world = World::CurrentOrNull();
    return world ? world->Instances().Get<T>() : nullptr;
}

}  // namespace gv
