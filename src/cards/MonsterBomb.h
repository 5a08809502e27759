#pragma once
// MonsterBomb: a monster that leaves a bomb behind when it dies. Its death adds nothing to the kill
// count.

#include "cards/MonsterCard.h"

namespace gv {

class MonsterBomb : public MonsterCard {
  protected:
    bool CountsKill() const override { return false; }
    void SpawnDrop() override;
};

}  // namespace gv
