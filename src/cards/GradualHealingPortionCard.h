#pragma once
// GradualHealingPortionCard: heals the player by its value at the ends of the next three
// turns, after clearing its poison and bad statuses.

#include "cards/Card.h"

namespace gv {

class GradualHealingPortionCard : public Card {
  public:
    void Behave() override { CheckStatus(); }
    void Start() override;
    void VisualUpdate() override;
    std::string BottomNumber() const override { return Shown(Value()); }
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
