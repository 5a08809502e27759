/*
 * Owns the game objects, calls their components' hooks and advances everything one frame per Step.
 * Objects live in a map by id, while the update order and the per-pass lists hold plain pointers
 * to their components. Destruction has two stages: TearDown runs the ending hooks while the
 * objects still exist, then Free blanks their list slots and releases the memory. Blanked slots
 * are closed up by CompactUpdateOrder outside the passes, because hooks may add or destroy objects
 * while a pass walks its list by index. Scene changes wait for the end of the frame.
 */
#include "engine/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace gv {
namespace {

World* currentWorld = nullptr;

// Gives the cosmetic source a seed that differs from the rules' one but still follows from it, so
// one World seed fixes both.
uint64_t CosmeticSeed(uint64_t seed) { return seed ^ 0xC05E71C0FFEEull; }

}  // namespace

SceneRegistry& SceneRegistry::Global() {
    // Built on the first call, so code that registers scenes during static initialisation can use
    // it whatever the order of the source files.
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::Register(const std::string& name, Builder builder) {
    builders[name] = std::move(builder);
}

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) const {
    auto it = builders.find(name);
    return it == builders.end() ? nullptr : &it->second;
}

World::World(uint64_t seed) : seed(seed), rules(seed), cosmetic(CosmeticSeed(seed)) {
    // Worlds can nest: the newest becomes current, and its destructor puts the one before it back.
    previousCurrent = currentWorld;
    currentWorld = this;
    SetPort<IClock>(std::make_unique<ManualClock>());
    resources = std::make_unique<Resources>(*this);
}

World::~World() {
    // Hooks first while every object still exists, then free them all.
    tearingDown = true;
    // Walks a copy, since ending hooks may change the list of roots.
    std::vector<GameObject*> all(roots.begin(), roots.end());
    for (GameObject* root : all) TearDown(root);
    sequences.Collect();
    objects.clear();
    roots.clear();
    resources.reset();
    if (currentWorld == this) currentWorld = previousCurrent;
}

// Needs a World to exist; CurrentOrNull is for callers that may run without one.
World& World::Current() { return *currentWorld; }
World* World::CurrentOrNull() { return currentWorld; }

Resources& World::GetResources() { return *resources; }

void World::SetResourceLibrary(std::shared_ptr<const ResourceLibrary> library) {
    resources->SetLibrary(std::move(library));
}

// ---- objects --------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    uint64_t id = nextObjectId++;
    auto object = std::make_unique<GameObject>(*this, id, std::move(name));
    GameObject* raw = object.get();
    objects.emplace(id, std::move(object));
    raw->parent = parent;
    // An object made under an inactive parent starts inactive, so components added to it are not
    // awoken until Activate reaches them.
    raw->activeInHierarchy = !parent || parent->activeInHierarchy;
    (parent ? parent->children : roots).push_back(raw);
    return *raw;
}

void World::OnComponentAdded(Component* component) {
    // Each component remembers its position in the lists, so that Free and DropFromPass can blank
    // the slot without searching.
    component->updateSlot = updateOrder.size();
    updateOrder.push_back(component);
    // A pass takes it unless its class leaves that hook empty; when that is not known from the
    // type, until its first call there shows it.
    const unsigned char hooks[kPasses] = {Component::kFixedUpdateHook, Component::kUpdateHook,
                                          Component::kLateUpdateHook};
    for (int pass = 0; pass < kPasses; ++pass) {
        // Start runs in the update pass, so a component waits there until it has started, unless
        // its class has neither Start nor any per-frame hook.
        bool skip = pass == kUpdatePass ? component->inheritedHooks == Component::kNoFrameHooks
                                        : (component->inheritedHooks & hooks[pass]) != 0;
        if (skip) continue;
        component->passSlots[pass] = passes[pass].size();
        passes[pass].push_back(component);
    }
    if (resources && resources->Building()) {
        resources->DeferAwake(component);
        return;
    }
    AwakeComponent(component);
}

void World::AwakeComponent(Component* component) {
    GameObject& owner = component->Owner();
    if (component->awoken || owner.IsDestroyed() || !owner.ActiveInHierarchy()) return;
    // Set before the call, so that a hook leading back here cannot run Awake twice.
    component->awoken = true;
    component->Awake();
    // Checked again because Awake may have disabled the component or destroyed its object. A
    // disabled component is still awoken; only OnEnable is held back. enableCalled pairs each
    // OnEnable with one later OnDisable.
    if (component->enabled && !component->enableCalled && !owner.IsDestroyed() &&
        owner.ActiveInHierarchy()) {
        component->enableCalled = true;
        component->OnEnable();
    }
}

void World::Activate(GameObject* object) {
    if (!object->activeSelf || object->IsDestroyed()) return;
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        if (!c->awoken) {
            AwakeComponent(c);
        } else if (c->enabled && !c->enableCalled) {
            c->enableCalled = true;
            c->OnEnable();
        }
        if (!object->ActiveInHierarchy()) return;  // a hook turned it off again
    }
    // Over a copy: a child's hook may move it out (kept alive across scenes), which must not
    // make the next child miss its turn. Children added by hooks wake as they are added.
    std::vector<GameObject*> children = object->children;
    for (GameObject* child : children)
        if (!child->IsDestroyed()) Activate(child);
}

// Stops the sequences of each component before its OnDisable, but unlike TearDown leaves pending
// invokes in place. Children that are switched off themselves are skipped, as they were inactive
// already.
void World::Deactivate(GameObject* object) {
    for (size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        sequences.StopAll(c);
        if (c->enableCalled) {
            c->enableCalled = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < object->children.size(); ++i) {
        GameObject* child = object->children[i];
        if (child->activeSelf) Deactivate(child);
    }
}

// The component's enabled flag must be set before this call, because AwakeComponent reads it to
// decide on OnEnable. On an inactive object nothing happens now; Activate catches up later.
void World::EnableComponent(Component* component) {
    if (!component->owner->ActiveInHierarchy() || component->owner->IsDestroyed()) return;
    if (!component->awoken) {
        AwakeComponent(component);
    } else if (!component->enableCalled) {
        component->enableCalled = true;
        component->OnEnable();
    }
}

void World::DisableComponent(Component* component) {
    if (component->enableCalled) {
        component->enableCalled = false;
        component->OnDisable();
    }
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (delay > 0) {
        // Keeps the id and not the pointer, since the object may be freed before its time comes.
        // The delay runs in scaled time: 2 seconds asked for at time 10 fall due in the first step
        // that reaches 12.
        delayedDestroys.emplace_back(object->Id(), time.time + delay);
        return;
    }
    // The whole subtree is marked at once, so lookups such as FindById stop returning its objects
    // in this same frame. Only the top object is queued, as Free takes its subtree along.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyPending) continue;
        o->destroyPending = true;
        for (GameObject* child : o->children) stack.push_back(child);
    }
    destroyQueue.push_back(object);
}

// Hooks run and memory is freed before this returns, so pointers into the subtree are invalid
// afterwards.
void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    TearDown(object);
    Free(object);
}

// Runs the ending hooks of an object's subtree and cuts its ties with the engine.
void World::TearDown(GameObject* object) {
    object->destroyPending = true;
    for (auto& c : object->components) {
        Component* component = c.get();
        sequences.StopAll(component);
        invokes.CancelAll(component);
        if (component->enableCalled) {
            component->enableCalled = false;
            component->OnDisable();
        }
        // A component that was never awoken gets no OnDestroy. OnDisable comes first, and
        // instances still knows the component while both hooks run.
        if (component->awoken) component->OnDestroy();
        instances.Forget(component);
    }
    for (size_t i = 0; i < object->children.size(); ++i) TearDown(object->children[i]);
}

void World::Free(GameObject* object) {
    // The list grows while it is walked, collecting the subtree level by level before the object
    // is cut from its parent.
    std::vector<GameObject*> subtree{object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* child : subtree[i]->children) subtree.push_back(child);
    object->DetachFromParent();
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            // Blanked and not erased: a pass may be walking these lists by index, and erasing
            // would shift the components behind this one.
            updateOrder[c->updateSlot] = nullptr;
            ++nullsInUpdateOrder;
            for (int pass = 0; pass < kPasses; ++pass) DropFromPass(c.get(), pass);
        }
    }
    // Timed sequences keep frames that may refer to the components: free those first.
    sequences.Collect();
    for (GameObject* o : subtree) objects.erase(o->Id());
}

void World::RemoveDestroyed() {
    // Hooks may destroy further objects, which land in the emptied queue and are handled in
    // another round. All hooks of a batch run before its first object is freed.
    while (!destroyQueue.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(destroyQueue);
        for (GameObject* o : batch) TearDown(o);
        for (GameObject* o : batch)
            if (objects.count(o->Id())) Free(o);
    }
    if ((nullsInUpdateOrder > 0 || nullsInPasses > 0) && !inStep) CompactUpdateOrder();
}

// Closes the gaps in order and rewrites the stored positions: [A, null, C] becomes [A, C], and C's
// slot goes from 2 to 1. It must not run during a pass, whose index would then skip components.
void World::CompactUpdateOrder() {
    std::erase(updateOrder, nullptr);
    for (size_t i = 0; i < updateOrder.size(); ++i) updateOrder[i]->updateSlot = i;
    nullsInUpdateOrder = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<Component*>& list = passes[pass];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->passSlots[pass] = i;
    }
    nullsInPasses = 0;
}

void World::DropFromPass(Component* component, int pass) {
    size_t& slot = component->passSlots[pass];
    // A component that is not listed is left alone, so the blank count goes up once per slot.
    if (slot == Component::kNotListed) return;
    passes[pass][slot] = nullptr;
    slot = Component::kNotListed;
    ++nullsInPasses;
}

void World::RunDelayedDestroys() {
    if (delayedDestroys.empty()) return;
    // Works on a copy because entries that are not due yet are put back into the list.
    auto due = delayedDestroys;
    delayedDestroys.clear();
    for (auto& [id, when] : due) {
        if (when > time.time) {
            delayedDestroys.emplace_back(id, when);
        } else if (GameObject* o = FindById(id)) {
            Destroy(o);
        }
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // LoadSceneNow reads the persistent flag on roots only, so the object has to become a root to
    // outlive the scene.
    if (object->parent) object->SetParent(nullptr);
    object->persistent = true;
}

GameObject* World::FindById(uint64_t id) const {
    auto it = objects.find(id);
    return it == objects.end() || it->second->IsDestroyed() ? nullptr : it->second.get();
}

namespace {

GameObject* FindActiveByName(GameObject* object, std::string_view name) {
    // An inactive object hides its whole subtree. The search goes depth first, a parent before its
    // children.
    if (!object->ActiveSelf() || object->IsDestroyed()) return nullptr;
    if (object->Name() == name) return object;
    for (GameObject* child : object->Children())
        if (GameObject* found = FindActiveByName(child, name)) return found;
    return nullptr;
}

}  // namespace

GameObject* World::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // "A/B/C" looks for an active root A and asks it for "B/C". If several roots share the
        // name, each is tried until one gives an active match.
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->Name() != rootName || !root->ActiveSelf()) continue;
            GameObject* found = root->Find(nameOrPath.substr(slash + 1));
            if (found && found->ActiveInHierarchy() && !found->IsDestroyed()) return found;
        }
        return nullptr;
    }
    for (GameObject* root : roots)
        if (GameObject* found = FindActiveByName(root, nameOrPath)) return found;
    return nullptr;
}

// ---- scenes ---------------------------------------------------------------------------------

void World::LoadScene(const std::string& name) { pendingScene = name; }

void World::LoadSceneNow(const std::string& name) {
    const SceneRegistry::Builder* builder = SceneRegistry::Global().Find(name);
    // An unknown name leaves the present scene untouched.
    if (!builder) {
        Log::Error("Scene \"" + name + "\" does not exist");
        return;
    }
    std::vector<GameObject*> leaving;
    for (GameObject* root : roots)
        if (!root->persistent) leaving.push_back(root);
    // Objects of the old scene already queued for destruction (a second copy of a single
    // instance destroys itself at once) are freed here; the queue must not keep them.
    if (!destroyQueue.empty()) {
        std::unordered_set<GameObject*> gone;
        std::vector<GameObject*> stack(leaving.begin(), leaving.end());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            gone.insert(o);
            for (GameObject* child : o->children) stack.push_back(child);
        }
        std::erase_if(destroyQueue, [&](GameObject* o) { return gone.count(o) > 0; });
    }
    // All leaving objects get their ending hooks before any is freed, so one hook can still reach
    // objects under another root.
    for (GameObject* root : leaving) TearDown(root);
    for (GameObject* root : leaving) Free(root);
    activeScene = name;
    (*builder)(*this);
}

void World::FinishScene() {
    if (pendingScene.empty()) return;
    std::string name;
    // Taken out before loading, so a scene requested by the builder stays pending for the next
    // frame. Of several requests in one frame, the last wins.
    name.swap(pendingScene);
    LoadSceneNow(name);
}

// ---- the frame ------------------------------------------------------------------------------

void World::DispatchInput() {
    input.BeginFrame();
    std::vector<InputEvent> events;
    // Events queued by a handler go into the emptied list and wait for the next frame. A filtered
    // event does not reach the input state either.
    events.swap(pendingInput);
    for (const InputEvent& event : events) {
        if (inputFilter && !inputFilter(event)) continue;
        input.Apply(event);
        if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp ||
            event.kind == InputEvent::Kind::PointerMove)
            continue;
        PointerEvent pointer{event.position};
        // The first object from the hit one upward with a component that takes the event.
        for (GameObject* target = FindById(event.target); target; target = target->parent) {
            if (!target->ActiveInHierarchy() || target->IsDestroyed()) break;
            uint64_t id = target->Id();
            bool taken = false;
            for (size_t i = 0; i < target->components.size(); ++i) {
                Component* c = target->components[i].get();
                if (!c->IsActiveAndEnabled()) continue;
                // Clears a mark left by an earlier call. If it is set again after the hook, the
                // component ignored the event. The target's other components still receive a taken
                // event, but its parents do not.
                Component::TakePointerIgnored();
                if (event.kind == InputEvent::Kind::PointerDown) c->OnPointerDown(pointer);
                if (event.kind == InputEvent::Kind::PointerUp) c->OnPointerUp(pointer);
                if (event.kind == InputEvent::Kind::PointerClick) c->OnPointerClick(pointer);
                if (!Component::TakePointerIgnored()) taken = true;
                // The hook may have destroyed the target, so it is looked up by id before being
                // touched again.
                if (!FindById(id)) break;
            }
            if (taken || !FindById(id)) break;
        }
    }
}

void World::RunFixedUpdates() {
    // A step of zero would keep the loop below from ending.
    if (time.fixedDeltaTime <= 0) return;
    // Catches up in fixed steps and carries the rest over: with 0.02 and a first frame of 0.05 it
    // runs twice and leaves about 0.01 for later. A time scale of 0 gives no runs.
    while (fixedTime + time.fixedDeltaTime <= time.time) {
        fixedTime += time.fixedDeltaTime;
        std::vector<Component*>& list = passes[kFixedPass];
        size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            // Start runs in the later update pass, so a new component gets its first FixedUpdate
            // in a following frame at the earliest.
            if (!c || !c->started || !c->IsActiveAndEnabled()) continue;
            c->FixedUpdate();
            if (c->inheritedHooks & Component::kFixedUpdateHook) DropFromPass(c, kFixedPass);
        }
    }
}

void World::RunUpdates() {
    std::vector<Component*>& list = passes[kUpdatePass];
    // Components added during the pass lie beyond this count and start in the next frame.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!c->started) {
            c->started = true;
            c->Start();
            // Start may have disabled the component or destroyed its object, and then Update must
            // not follow.
            if (!c->IsActiveAndEnabled()) continue;
        }
        c->Update();
        if (c->inheritedHooks & Component::kUpdateHook) DropFromPass(c, kUpdatePass);
    }
}

// Runs after the updates and the sequences, so LateUpdate sees what both did in this frame.
void World::RunLateUpdates() {
    std::vector<Component*>& list = passes[kLatePass];
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started || !c->IsActiveAndEnabled()) continue;
        c->LateUpdate();
        if (c->inheritedHooks & Component::kLateUpdateHook) DropFromPass(c, kLatePass);
    }
}

void World::Step(float dt) {
    inStep = true;
    // The clock moves before any hook runs, and sequences that wait for a later frame depend on
    // the new count. With dt 0.1 and a scale of 0.5, deltaTime is 0.05 and unscaledDeltaTime 0.1.
    time.frameCount += 1;
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += dt;
    time.realtimeSinceStartup += dt;

    DispatchInput();
    invokes.RunDue(time.time);
    RunFixedUpdates();
    RunUpdates();
    sequences.Tick();
    RunLateUpdates();
    RunDelayedDestroys();
    // Cleared first because RemoveDestroyed does not compact the lists during a step.
    inStep = false;
    RemoveDestroyed();
    FinishScene();
    // A scene change frees objects too and leaves new gaps, so the lists are checked once more.
    if (nullsInUpdateOrder > 0 || nullsInPasses > 0) CompactUpdateOrder();
    if (renderer) renderer->Render(*this);
    if (!afterFrame.empty()) {
        std::vector<std::function<void()>> tasks;
        // Tasks added by a running task go into the emptied list and wait for the next frame.
        tasks.swap(afterFrame);
        for (auto& task : tasks) task();
        // A task may have changed the scene: draw it again, so that what a front end reads from
        // the drawing (where each control lies, for the keyboard's focus) is not of objects gone.
        if (renderer) renderer->Render(*this);
    }
}

void World::NotifyApplicationPause(bool paused) {
    // Disabled and inactive components are told as well, as long as they have been awoken. The
    // index loop allows hooks to add components.
    for (size_t i = 0; i < updateOrder.size(); ++i)
        if (Component* c = updateOrder[i]; c && c->awoken && !c->owner->IsDestroyed())
            c->OnApplicationPause(paused);
}

void World::NotifyApplicationQuit() {
    for (size_t i = 0; i < updateOrder.size(); ++i)
        if (Component* c = updateOrder[i]; c && c->awoken && !c->owner->IsDestroyed())
            c->OnApplicationQuit();
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

// The predicate is tested before each step and once after the last, so with maxFrames 0 it is
// still tested once without stepping.
bool World::StepUntil(int maxFrames, const std::function<bool()>& predicate, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(dt);
    }
    return predicate();
}

}  // namespace gv
