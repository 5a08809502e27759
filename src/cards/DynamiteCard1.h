#pragma once
// DynamiteCard1: blasts its row when its countdown ends. Monsters and the player in the row are
// hurt, other cards are zeroed (they go at their next check), and countdown cards in the row go
// off in turn. The card itself leaves half a second after its blast.

#include "cards/CountdownCard.h"

namespace gv {

class DynamiteCard1 : public CountdownCard {
  public:
    void Start() override;
    void CountEnd() override;
    void CountdownEndAction();
    void DestroyTemp() { DestroySelfAndFill(1); }
};

}  // namespace gv
