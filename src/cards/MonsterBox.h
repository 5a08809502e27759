#pragma once
// MonsterBox: a monster that leaves a random good card behind when it dies; its death adds
// nothing to the kill count.

#include "cards/MonsterCard.h"

namespace gv {

class MonsterBox : public MonsterCard {
  protected:
    bool CountsKill() const override { return false; }
    void SpawnDrop() override;
};

}  // namespace gv
