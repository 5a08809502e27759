#pragma once
// DetoxCard: clears the player's delayed poison queue.

#include "cards/Card.h"

namespace gv {

class DetoxCard : public Card {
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
