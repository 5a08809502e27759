#pragma once
// InstantHealingPortionCard: heals the player at once and clears its poison and bad statuses.

#include "cards/Card.h"

namespace gv {

class InstantHealingPortionCard : public Card {
  public:
    void Behave() override { CheckStatus(); }
    void Start() override;
    void VisualUpdate() override;
    std::string BottomNumber() const override { return Shown(Value()); }
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
