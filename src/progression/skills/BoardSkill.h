#pragma once
// BoardSkill: a skill that acts on the board when used. It is usable only while the stage runs
// and the board is at rest (no animation, turn, end-of-stage decision or open choice), so the
// effect never lands in the middle of a turn; then the cooldown restarts, the controller stays
// in place (no turn is taken) and the kind's effect is applied to the player and the board.

#include "progression/Skill.h"

namespace gv {

class GameManager;
class PlayerCard;

class BoardSkill : public Skill {
  public:
    void SkillEffect() override;
    // The stage runs, the player is on the board and nothing is in motion.
    static bool BoardAtRest();

  protected:
    virtual void Apply(GameManager& game, PlayerCard& player) = 0;
};

}  // namespace gv
