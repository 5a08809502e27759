#pragma once
// ParticleAutoDestroy: removes a finished effect. While enabled it checks every half second
// whether the effect on its object is still alive (its particle systems, or else Alive, set by
// whoever plays it) and, once it is not, hides the object (OnlyDeactivate) or destroys it.

#include "engine/Component.h"

namespace gv {

class ParticleAutoDestroy : public Component {
  public:
    bool OnlyDeactivate = false;
    // The effect on this object is still playing.
    bool Alive = true;

    void Load(const Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void CheckIfAlive();
};

}  // namespace gv
