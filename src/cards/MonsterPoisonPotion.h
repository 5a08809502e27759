#pragma once
// MonsterPoisonPotion: a monster that leaves a gradual poison potion behind when it dies. Its death
// adds nothing to the kill count.

#include "cards/MonsterCard.h"

namespace gv {

class MonsterPoisonPotion : public MonsterCard {
  protected:
    bool CountsKill() const override { return false; }
    void SpawnDrop() override;
};

}  // namespace gv
