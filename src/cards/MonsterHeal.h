#pragma once
// MonsterHeal: a monster that heals 3 % of its starting health (rounded up) every turn from its
// creation on, never above its starting health.

#include "cards/MonsterCard.h"

namespace gv {

class MonsterHeal : public MonsterCard {
  public:
    void Start() override;
    void Behave() override;
    int Grant() const;
};

}  // namespace gv
