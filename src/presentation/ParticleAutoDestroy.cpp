#include "presentation/ParticleAutoDestroy.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace gv {

GV_REGISTER_COMPONENT(ParticleAutoDestroy);

void ParticleAutoDestroy::Load(const Fields& f) {
    f.Read("OnlyDeactivate", OnlyDeactivate);
    f.Read("Alive", Alive);
}

void ParticleAutoDestroy::Awake() {
    RegisterMethod("CheckIfAlive", [this] { CheckIfAlive(); });
}

void ParticleAutoDestroy::OnEnable() {
    InvokeRepeating("CheckIfAlive", 0.5f, 0.5f);
}

void ParticleAutoDestroy::OnDisable() {
    CancelInvoke("CheckIfAlive");
}

void ParticleAutoDestroy::CheckIfAlive() {
    if (Alive) return;
    CancelInvoke("CheckIfAlive");
    if (OnlyDeactivate)
        Owner().SetActive(false);
    else
        GetWorld().Destroy(&Owner());
}

}  // namespace gv
