#pragma once
// DetoxSkill: clears the player's delayed poison and the scheduled poison, fire and attack
// decreases.

#include "progression/skills/BoardSkill.h"

namespace gv {

class DetoxSkill : public BoardSkill {
  protected:
    void Apply(GameManager& game, PlayerCard& player) override;
};

}  // namespace gv
