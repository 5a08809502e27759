#pragma once
// MonsterCardBigBrother: the big brother: its death brings on the small brother. Its death adds
// nothing to the kill count.

#include "cards/MonsterCard.h"

namespace gv {

class MonsterCardBigBrother : public MonsterCard {
  protected:
    bool CountsKill() const override { return false; }
    void SpawnDrop() override;
};

}  // namespace gv
