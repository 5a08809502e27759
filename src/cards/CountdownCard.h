#pragma once
// CountdownCard: the base of the cards that count down every turn and act at zero (bombs,
// dynamite, the countdown monsters). They act first in every turn (sort 2); they are not
// monsters, so their status schedule never ticks; a blast always removes them. Touching one
// swaps it with the player.

#include "cards/Card.h"

namespace gv {

class CardExplosionAnimationEventHandler;

class CountdownCard : public Card {
  public:
    int Countdown = 5;
    bool ExplodeSeries = true;
    bool Exploded = false;
    CardExplosionAnimationEventHandler* cardExplosionAnimationEventHandler = nullptr;

    void Load(const Fields& f) override;
    void Awake() override;
    void Start() override;
    Action Interact(Vector2Int position) override;
    void Behave() override;
    void CheckStatus() override;
    void VisualUpdate() override;
    // What happens at zero.
    virtual void CountEnd();
    void SetCount(int count) { Countdown = count; }
    void Count() { Countdown -= 1; }
    bool IsCountdownCard() const override { return true; }

  protected:
    // This card's tracker, made on it when it has none.
    CardExplosionAnimationEventHandler& Tracker();
    // Schedules card's CountEnd after seconds; the turn waits for it.
    static void ScheduleCountEnd(CountdownCard& card, float seconds);
    static void MarkAndChain(CountdownCard& card, float seconds);
    // A line blast reaching card, k cells away: its flare and its redraw come 0.17 k s after
    // the blast, so the blast ripples outward along the line.
    static void RippleBlast(Card& card, int k);
};

}  // namespace gv
