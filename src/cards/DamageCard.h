#pragma once
// DamageCard: raises the player's attack for the rest of the stage.

#include "cards/Card.h"

namespace gv {

class DamageCard : public Card {
  public:
    int DMGIncreaseValue = 0;
    void Behave() override {
        SetTextTopAttack(Shown(Value()));
        CheckStatus();
    }
    void Start() override;
    void VisualUpdate() override;
    std::string BottomNumber() const override { return "+" + Shown(DMGIncreaseValue); }
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
