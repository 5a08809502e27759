#pragma once
// ThornTrapCard: touching it stops it turning; if the side facing the player is armed the
// spikes hurt the player by the trap's value, otherwise it is removed harmlessly.

#include "cards/TrapCard.h"

namespace gv {

class ThornTrapCard : public TrapCard {
  public:
    void Start() override;
    void Behave() override;
    Action Interact(Vector2Int position) override;
    void TrapActivate() override;
    void TrapDestroy() override;
};

}  // namespace gv
