#pragma once
// BossBombConverter: a boss that turns a random card into a bomb every turn; it never marks
// a red cell.

#include "cards/BossCard.h"

namespace gv {

class BossBombConverter : public BossCard {
  public:
    void Start() override;
    void Behave() override;
    void CheckStatus() override { DeathCheck(false); }
};

}  // namespace gv
