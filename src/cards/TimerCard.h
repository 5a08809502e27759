#pragma once
// TimerCard: a friendly card taken like an item: it adds one to three turns to the
// stage's turn limit.

#include "cards/Card.h"

namespace gv {

class TimerCard : public Card {
  public:
    int InverseTurnValue = 1;
    Text* TextInverseTurnValue = nullptr;
    void Awake() override;
    void Start() override;
    void Behave() override;
    void VisualUpdate() override;
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
