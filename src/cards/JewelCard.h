#pragma once
// JewelCard: a precious card with a shimmer, worth gold by its own formula; taken
// like gold.

#include "cards/Card.h"

namespace gv {

class JewelCard : public Card {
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
