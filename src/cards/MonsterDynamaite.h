#pragma once
// MonsterDynamaite: a monster that leaves dynamite behind when it dies. Its death adds nothing to
// the kill count.

#include "cards/MonsterCard.h"

namespace gv {

class MonsterDynamaite : public MonsterCard {
  protected:
    bool CountsKill() const override { return false; }
    void SpawnDrop() override;
};

}  // namespace gv
