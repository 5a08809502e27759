#pragma once
// EmptyCard: a blank cell the player can step onto; it costs and gives nothing.

#include "cards/Card.h"

namespace gv {

class EmptyCard : public Card {
  public:
    void Start() override {
        CardMovable = true;
        value = 1;
    }
    void Behave() override {
        CheckStatus();
        VisualUpdate();
    }
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
