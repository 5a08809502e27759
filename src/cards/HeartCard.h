#pragma once
// HeartCard: raises the player's maximum and current health for the rest of the stage.

#include "cards/Card.h"

namespace gv {

class HeartCard : public Card {
  public:
    int HPIncreaseValue = 0;
    void Behave() override {
        SetTextTopAttack(std::to_string(Value()));
        CheckStatus();
    }
    void Start() override;
    void VisualUpdate() override;
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
