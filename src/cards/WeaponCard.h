#pragma once
// WeaponCard: the family of weapon cards; while one lies on the board no magic box is drawn.

#include "cards/Card.h"

namespace gv {

class WeaponCard : public Card {};

}  // namespace gv
