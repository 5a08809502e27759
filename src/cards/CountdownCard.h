#pragma once
// CountdownCard: the countdown family (bombs, dynamite, countdown monsters, the dragon egg).
// They act first in every turn (sort 2); they are not monsters, so their status effects never
// tick, and an explosion always removes them.

#include "cards/Card.h"

namespace gv {

class CountdownCard : public Card {
  public:
    void Awake() override {
        Card::Awake();
        BehaveSort = 2;
    }
    bool IsCountdownCard() const override { return true; }
};

}  // namespace gv
