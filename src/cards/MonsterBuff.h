#pragma once
// MonsterBuff: a monster whose attack grows every turn by 3 % of its health (rounded up) until
// its attack is near twice its start attack; grants already scheduled still arrive.

#include "cards/MonsterCard.h"

namespace gv {

class MonsterBuff : public MonsterCard {
  public:
    int StartWeaponValue = 0;
    void Start() override;
    void Behave() override;
    // The per-turn grant: 3 % of the starting health, rounded up.
    int Grant() const;
};

}  // namespace gv
