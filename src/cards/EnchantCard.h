#pragma once
// EnchantCard: enchant stones, saved at once and counted in the stage's tally.

#include "cards/Card.h"

namespace gv {

class EnchantCard : public Card {
  public:
    void Behave() override {
        CheckStatus();
        VisualUpdate();
    }
    void Start() override;
    void VisualUpdate() override;
    std::string BottomNumber() const override { return Shown(Value()); }
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
