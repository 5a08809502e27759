#pragma once
// BossRanger: a boss that shoots the player with an arrow every turn, touched or not,
// and picks a new red cell at every check.

#include "cards/BossCard.h"

namespace gv {

class BossRanger : public BossCard {
  public:
    // Keeps the pass its template gives.
    void Awake() override;
    std::string Arrow = "effects/arrow";
    void Start() override;
    void Behave() override;
    void CheckStatus() override;
};

}  // namespace gv
