#pragma once
// DivineShieldSkill: raises the player's divine shield, which takes the next hit, poison or fire.

#include "progression/skills/BoardSkill.h"

namespace gv {

class DivineShieldSkill : public BoardSkill {
  protected:
    void Apply(GameManager& game, PlayerCard& player) override;
};

}  // namespace gv
