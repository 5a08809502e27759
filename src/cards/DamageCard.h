#pragma once
// DamageCard: raises the player's attack for the rest of the stage.

#include "cards/Card.h"

namespace gv {

class DamageCard : public Card {
  public:
    int DMGIncreaseValue = 0;
    void Behave() override {
        SetTextTopAttack(std::to_string(Value()));
        CheckStatus();
    }
    void Start() override;
    void VisualUpdate() override;
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
