#pragma once
// InstantPosionPortionCard: takes 10 health from the player at once, never below 1.

#include "cards/Card.h"

namespace gv {

class InstantPosionPortionCard : public Card {
  public:
    void Behave() override { CheckStatus(); }
    void Start() override;
    void VisualUpdate() override;
    std::string BottomNumber() const override { return Shown(Value()); }
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
