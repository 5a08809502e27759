/*
 * Gives components their shared services, mostly by passing calls to the World with the component
 * itself as the owner. Methods registered by name are kept here, and both scheduled calls and
 * animation events refer to them by that name. The pointer hooks report through one flag shared by
 * all components, so it has to be read right after a hook is called.
 */
#include "engine/Component.h"

namespace gv {

namespace {
// Set by the default pointer hooks: the World then passes the event on to the parent.
bool pointerIgnored = false;
}  // namespace

// An override that does not call this base version leaves the flag clear, which marks the event as
// handled.
void Component::OnPointerDown(const PointerEvent&) { pointerIgnored = true; }
void Component::OnPointerUp(const PointerEvent&) { pointerIgnored = true; }
void Component::OnPointerClick(const PointerEvent&) { pointerIgnored = true; }

bool Component::TakePointerIgnored() {
    bool ignored = pointerIgnored;
    // Reset on reading, so one event's answer cannot carry over to the next.
    pointerIgnored = false;
    return ignored;
}

World& Component::GetWorld() const { return owner->GetWorld(); }

Transform& Component::GetTransform() const { return owner->GetTransform(); }

void Component::SetEnabled(bool value) {
    // Setting the same value again must not tell the World twice.
    if (enabled == value) return;
    enabled = value;
    if (value)
        GetWorld().EnableComponent(this);
    else
        GetWorld().DisableComponent(this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // An inactive object runs no sequences, as it runs no updates.
    if (!owner->ActiveInHierarchy() || owner->IsDestroyed()) return {};
    return GetWorld().Sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    GetWorld().Sequences().Stop(handle);
    // Cleared so the caller's handle no longer refers to the stopped sequence.
    handle = {};
}

void Component::StopAllSequences() { GetWorld().Sequences().StopAll(this); }

bool Component::IsRunning(SequenceHandle handle) const {
    return GetWorld().Sequences().IsRunning(handle);
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    // Replacing in place keeps one entry per name, so lookups can stop at the first match.
    for (auto& [n, m] : methods) {
        if (n == name) {
            m = std::move(method);
            return;
        }
    }
    methods.emplace_back(std::move(name), std::move(method));
}

bool Component::HasMethod(std::string_view name) const {
    for (const auto& entry : methods)
        if (entry.first == name) return true;
    return false;
}

bool Component::CallMethod(std::string_view name) {
    for (size_t i = 0; i < methods.size(); ++i) {
        if (methods[i].first == name) {
            // Registering may reallocate the list and destroy the stored function while it runs;
            // the copy outlives that.
            auto method = methods[i].second;  // the call may re-register methods
            method();
            return true;
        }
    }
    return false;
}

void Component::Invoke(const std::string& name, float delay) {
    World& world = GetWorld();
    // The delay becomes an absolute game time: at 12 seconds, a delay of 0.5 is due at 12.5. The
    // -1 stands where InvokeRepeating passes its interval.
    world.Invokes().Add(this, name, world.GetTime().time + delay, -1);
}

void Component::InvokeRepeating(const std::string& name, float first, float interval) {
    World& world = GetWorld();
    world.Invokes().Add(this, name, world.GetTime().time + first, interval);
}

// Cancels by owner and name, so the same name scheduled by another component stays.
void Component::CancelInvoke(const std::string& name) { GetWorld().Invokes().Cancel(this, name); }

void Component::CancelInvoke() { GetWorld().Invokes().CancelAll(this); }

bool Component::IsInvoking(const std::string& name) const {
    return GetWorld().Invokes().IsScheduled(this, name);
}

}  // namespace gv
