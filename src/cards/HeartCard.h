#pragma once
// HeartCard: raises the player's maximum and current health for the rest of the stage.

#include "cards/Card.h"

namespace gv {

class HeartCard : public Card {
  public:
    int HPIncreaseValue = 0;
    void Behave() override {
        SetTextTopAttack(Shown(Value()));
        CheckStatus();
    }
    void Start() override;
    void VisualUpdate() override;
    std::string BottomNumber() const override { return "+" + Shown(HPIncreaseValue); }
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
