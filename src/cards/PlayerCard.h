#pragma once
// PlayerCard: the player's card. Kept to what the board and the turn loop need: the player's
// delayed poison advances when it acts, and tapping it does nothing. Health, attack, the shield
// and the swipe and key controls build on this class.

#include "cards/Card.h"

namespace gv {

class PlayerCard : public Card {
  public:
    Action Interact(Vector2Int position) override;
    void Behave() override;
};

}  // namespace gv
