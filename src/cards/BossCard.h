#pragma once
// BossCard: the boss family. Bosses act in the pass after the countdowns (sort 1), never slide
// when the line behind the player closes up, and the stage is won once none is left alive.

#include "cards/MonsterCard.h"

namespace gv {

class BossCard : public MonsterCard {
  public:
    void Awake() override {
        MonsterCard::Awake();
        BehaveSort = 1;
        CardMovable = false;
    }
};

}  // namespace gv
