#pragma once
// BlastSkill: strikes every monster (bosses included) orthogonally next to the player for its
// power; a monster brought to 0 dies at once rather than waiting for the next turn's check.

#include "progression/skills/BoardSkill.h"

namespace gv {

class BlastSkill : public BoardSkill {
  protected:
    void Apply(GameManager& game, PlayerCard& player) override;
};

}  // namespace gv
