/*
 * Polls every half second while enabled and removes or deactivates its object once nothing on it
 * is alive. Disabling stops the polling and enabling starts it anew.
 */
#include "presentation/ParticleAutoDestroy.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "presentation/ParticleSystem.h"

namespace gv {

GV_REGISTER_COMPONENT(ParticleAutoDestroy);

void ParticleAutoDestroy::Load(const Fields& f) {
    f.Read("OnlyDeactivate", OnlyDeactivate);
    f.Read("Alive", Alive);
}

void ParticleAutoDestroy::Awake() {
    // The name must match the string used for scheduling and cancelling.
    RegisterMethod("CheckIfAlive", [this] { CheckIfAlive(); });
}

void ParticleAutoDestroy::OnEnable() {
    InvokeRepeating("CheckIfAlive", 0.5f, 0.5f);
}

void ParticleAutoDestroy::OnDisable() {
    CancelInvoke("CheckIfAlive");
}

void ParticleAutoDestroy::CheckIfAlive() {
    // A particle effect on the object (or its children) decides by itself when it is over.
    auto systems = Owner().GetComponentsInChildren<ParticleSystem>();
    // One living system is enough to keep the object. Without particle systems, the Alive field
    // decides as it was last set.
    if (!systems.empty())
        Alive = std::any_of(systems.begin(), systems.end(), [](const ParticleSystem* s) { return s->IsAlive(); });
    if (Alive) return;
    CancelInvoke("CheckIfAlive");
    if (OnlyDeactivate)
        Owner().SetActive(false);
    else
        GetWorld().Destroy(&Owner());
}

}  // namespace gv
