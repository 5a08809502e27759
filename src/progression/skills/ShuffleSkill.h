#pragma once
// ShuffleSkill: shuffles the whole board, the player's card included.

#include "progression/skills/BoardSkill.h"

namespace gv {

class ShuffleSkill : public BoardSkill {
  protected:
    void Apply(GameManager& game, PlayerCard& player) override;
};

}  // namespace gv
