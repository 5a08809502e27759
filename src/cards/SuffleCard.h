#pragma once
// SuffleCard: touching it reshuffles the whole board; the player does not move and the card
// itself is replaced.

#include "cards/Card.h"

namespace gv {

class SuffleCard : public Card {
  public:
    void Start() override {
        CardMovable = true;
        value = 9999999;
        Behave();
    }
    void Behave() override {
        CheckStatus();
        VisualUpdate();
    }
    // Draws nothing of its own.
    void VisualUpdate() override {}
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
