#pragma once
// MagicBoxCard: the family of magic boxes; while one (or a weapon card) lies on the board no other
// is drawn.

#include "cards/Card.h"

namespace gv {

class MagicBoxCard : public Card {};

}  // namespace gv
