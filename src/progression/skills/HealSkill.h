#pragma once
// HealSkill: heals the player by its power in each of the next three status ticks, through the
// player's healing schedule (so the usual cap at full health applies).

#include "progression/skills/BoardSkill.h"

namespace gv {

class HealSkill : public BoardSkill {
  protected:
    void Apply(GameManager& game, PlayerCard& player) override;
};

}  // namespace gv
