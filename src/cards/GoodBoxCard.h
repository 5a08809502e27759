#pragma once
// GoodBoxCard: the family of good boxes; an endless stage never places its boss on one.

#include "cards/Card.h"

namespace gv {

class GoodBoxCard : public Card {};

}  // namespace gv
