#pragma once
// BossHealer: a boss that heals 3 % of its starting health (rounded up) every turn,
// never above it.

#include "cards/BossCard.h"

namespace gv {

class BossHealer : public BossCard {
  public:
    // Keeps the pass its template gives.
    void Awake() override;
    void Start() override;
    void Behave() override;
    void CheckStatus() override { DeathCheck(false); }
};

}  // namespace gv
