/*
 * Counts started and ended animations on one shared instance. Each start or end also restarts the
 * idle time, which Update lets grow while the counters differ; past the limit it levels them, and
 * waiting code may go on.
 */
#include "board/CardAnimationManager.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"

namespace gv {

GV_REGISTER_COMPONENT(CardAnimationManager);

CardAnimationManager* CardAnimationManager::Instance() { return InstanceOf<CardAnimationManager>(); }

void CardAnimationManager::Awake() {
    if (!ClaimSingleInstance(this, true)) return;
    RegisterMethod("IncreaseEnd", [this] { IncreaseEnd(); });
}

// The counters always act on the registered instance, also when called on a stray copy.
void CardAnimationManager::IncreaseStart() {
    CardAnimationManager* gate = Instance() ? Instance() : this;
    gate->time = 0;
    gate->AnimationStarted += 1;
}

void CardAnimationManager::IncreaseEnd() {
    CardAnimationManager* gate = Instance() ? Instance() : this;
    gate->time = 0;
    gate->AnimationEnded += 1;
}

// The end is invoked by the name Awake registers, so the pause needs an awakened instance.
void CardAnimationManager::SetDealy(float seconds) {
    CardAnimationManager* gate = Instance() ? Instance() : this;
    gate->IncreaseStart();
    gate->Invoke("IncreaseEnd", seconds);
}

void CardAnimationManager::Reset() {
    AnimationStarted = 0;
    AnimationEnded = 0;
}

void CardAnimationManager::SetAnimationEnd() { AnimationStarted = AnimationEnded; }

void CardAnimationManager::Update() {
    if (IsPlayingAnimation()) time += GetWorld().GetTime().deltaTime;
    // Several brackets may be open, say 5 started and 3 ended: levelling closes them all at once.
    if (time > kWatchdogSeconds) {
        time = 0;
        AnimationStarted = AnimationEnded;
    }
}

}  // namespace gv
