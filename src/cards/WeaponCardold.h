#pragma once
// WeaponCardold: the start weapon as a card: taken, it raises the player's attack by 1
// for the stage.

#include "cards/Card.h"
#include "progression/Weapon.h"

namespace gv {

class WeaponCardold : public Card {
  public:
    Weapon* weapon = nullptr;
    void Behave() override {
        SetTextTopAttack(Shown(Value()));
        CheckStatus();
    }
    void Start() override;
    void VisualUpdate() override;
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
