#pragma once
// GoldCard: the family of gold cards; a full row or column of them turns into jewels.

#include "cards/Card.h"

namespace gv {

class GoldCard : public Card {};

}  // namespace gv
