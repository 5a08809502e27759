#pragma once
// CardExplosionAnimationEventHandler: the bookkeeping of one explosion. The bomb or dynamite
// that first blasts carries it; every card the blast reaches is listed, and once the explosion
// animation of each listed card has ended, each is asked whether it must be destroyed. The list
// is kept for the card's life. Cards are held by object id, so a card removed meanwhile is
// simply skipped.

#include <cstdint>
#include <map>

#include "engine/Component.h"

namespace gv {

class Card;

class CardExplosionAnimationEventHandler : public Component {
  public:
    // Object id of the card -> its explosion animation has ended.
    std::map<uint64_t, bool> CardList;
    // How many times every listed card had ended (for tests).
    int completions = 0;

    void AddCard(Card* card);
    // Marks the card as ended after time seconds, then checks the list.
    void ReserveEndAnimation(Card* card, float time);
    bool AllEnded() const;

  private:
    void CheckAll();
};

}  // namespace gv
