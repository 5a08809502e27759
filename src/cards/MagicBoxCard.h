#pragma once
// MagicBoxCard: a box that opens into the weapon choice. Taken, it shrinks, plays its opening,
// the player moves into its cell and the turn waits while the choice panel is up. The levels it
// offers grow with the difficulty turn, at least one. While one (or a weapon card) lies on the
// board no other is drawn.

#include <algorithm>
#include <string>
#include <vector>

#include "cards/Card.h"

namespace gv {

class MagicBoxCard : public Card {
  public:
    std::vector<std::string> spritesOpen;
    int IncreaseWeaponTempValue = 1;

    void Load(const Fields& f) override;
    void Start() override;
    Action Interact(Vector2Int position) override;
    void Behave() override { CheckStatus(); }
    void OnDestroy() override;
    // The opening, then a weapon card in the box's cell.
    void BoxOpen2();

  private:
    bool holdingTurn = false;
    bool handedOver = false;
};

}  // namespace gv
