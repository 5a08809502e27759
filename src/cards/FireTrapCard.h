#pragma once
// FireTrapCard: touching it fires every armed side: a monster, boss or the player on an armed
// side is hurt and set on fire, any other card there is destroyed; then the trap goes.

#include "cards/TrapCard.h"

namespace gv {

class FireTrapCard : public TrapCard {
  public:
    // The flames laid over the trap's picture on its description page (template data).
    std::string FireOnDesc;

    void Load(const Fields& f) override;
    void Start() override;
    void Behave() override;
    Action Interact(Vector2Int position) override;
    void TrapActivate() override;
    void TrapDestroy() override;

  private:
    bool activated = false;
};

}  // namespace gv
