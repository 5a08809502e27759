#pragma once
// MonsterCard: the monster family (bosses and the mini boss included). The turn's status pass
// ticks the status effects of this family and of the player only. The fights, growth and drops
// of the monster kinds build on this class.

#include "cards/Card.h"

namespace gv {

class MonsterCard : public Card {
  public:
    // Tutorial drops: a magic box, or a gradual healing potion, instead of the random drop.
    bool SpwanMagicBoxOnDestroy = false;
    bool SpwanGradualHealingPortionOnDestroy = false;
};

}  // namespace gv
