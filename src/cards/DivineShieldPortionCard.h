#pragma once
// DivineShieldPortionCard: raises the player's divine shield, which takes the next hit or bad
// status instead of the player.

#include "cards/Card.h"

namespace gv {

class DivineShieldPortionCard : public Card {
  public:
    void Behave() override {
        CheckStatus();
        VisualUpdate();
    }
    void Start() override;
    void VisualUpdate() override;
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
