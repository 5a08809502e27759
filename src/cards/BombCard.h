#pragma once
// BombCard: blasts its four neighbours when its countdown ends: monsters and the player are hurt
// and set on fire, other countdown cards go off in a chain 0.4 s later, everything else is
// marked and goes (or opens) at its next check.

#include "cards/CountdownCard.h"

namespace gv {

class BombCard : public CountdownCard {
  public:
    void Start() override;
    void CountEnd() override;

  protected:
    // The amount formula and the countdown's start; dynamite shares it.
    void BombStart();
    // The blast on one card at distance (in cells) from this one: its effect at once, its
    // redraw 0.2 s later, and the rules of HitByBlast.
    void BlastOn(Card& card, int distance, float chainDelay);
    // What a blast does to a card: chains a countdown card after chainDelay × distance, hurts
    // and burns monsters and the player, marks anything else; the card joins the tracker.
    void HitByBlast(Card& card, int distance, float chainDelay);
};

}  // namespace gv
