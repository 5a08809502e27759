#pragma once
// BoxCard: a card that opens into another card. Touching it opens it in place (the player does
// not move); a blast or fire trap mark opens it at its next check. A plain box leaves its cell
// empty; the good and bad boxes leave a random card of their table.

#include <functional>

#include "cards/Card.h"

namespace gv {

class CardGenerator;

class BoxCard : public Card {
  public:
    void Start() override { CardMovable = true; }
    Action Interact(Vector2Int position) override;
    void Behave() override { CheckStatus(); }
    void CheckStatus() override;
    virtual void BoxOpen();

  protected:
    // Opens with the box's shrink, then clears the cell and lets deal put the box's card there.
    void OpenInto(std::function<void(CardGenerator&, Vector2Int)> deal);

    bool opening = false;
};

}  // namespace gv
