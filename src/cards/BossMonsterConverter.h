#pragma once
// BossMonsterConverter: a boss that turns one neighbouring card that is neither a monster nor
// the player into a monster every turn; it never marks a red cell.

#include "cards/BossCard.h"

namespace gv {

class BossMonsterConverter : public BossCard {
  public:
    void Start() override;
    void Behave() override;
    void CheckStatus() override { DeathCheck(false); }
};

}  // namespace gv
