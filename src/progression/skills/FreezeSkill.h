#pragma once
// FreezeSkill: freezes every monster orthogonally next to the player and lowers its attack by
// the skill's power for its next strike, as the ice staff does.

#include "progression/skills/BoardSkill.h"

namespace gv {

class FreezeSkill : public BoardSkill {
  protected:
    void Apply(GameManager& game, PlayerCard& player) override;
};

}  // namespace gv
