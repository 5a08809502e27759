#pragma once
// GradualPosionPortionCard: poisons the player by its value over the next three turns (a raised
// shield takes it instead).

#include "cards/Card.h"

namespace gv {

class GradualPosionPortionCard : public Card {
  public:
    void Behave() override { CheckStatus(); }
    void Start() override;
    void VisualUpdate() override;
    std::string BottomNumber() const override { return Shown(Value()); }
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
