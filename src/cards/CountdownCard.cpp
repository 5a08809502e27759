/*
 * Runs the countdown shared by cards that act at zero, and gives them helpers for chained and
 * rippling blasts. Behave lowers the count and calls CountEnd, which subclasses override.
 * CheckStatus later takes spent or flagged cards off the board. Exploded and IsNeedToDestroy are
 * the shared state that keeps one card from being set off twice.
 */
#include "cards/CountdownCard.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/CardAnimator.h"
#include "presentation/CardExplosionAnimationEventHandler.h"
#include "presentation/ParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(CountdownCard);

void CountdownCard::Load(const Fields& f) {
    Card::Load(f);
    f.Read("Countdown", Countdown);
    f.Read("ExplodeSeries", ExplodeSeries);
}

void CountdownCard::Awake() {
    Card::Awake();
    BehaveSort = 2;
    ButtonHoldTime = 1;
}

void CountdownCard::Start() {
    CardMovable = true;
    SetTextSmallTopLeft(Shown(Countdown));
}

void CountdownCard::Behave() {
    Count();
    SetTextSmallTopLeft(Shown(Countdown));
    // A count of 2 shows 1 after the first turn and ends on the second. The count stays at or
    // below zero afterwards, so an override must flag, empty or remove its card, or CountEnd runs
    // again next turn.
    if (Countdown <= 0 && Value() > 0 && !IsNeedToDestroy) CountEnd();
}

void CountdownCard::CountEnd() {
    Log::Debug("카운트다운이 끝났지만 아무 기능이 구현되어 있지 않음.");
}

void CountdownCard::CheckStatus() {
    // A card made during a turn is checked before its start step has set its value.
    if (!IsStarted()) return;
    // The return sits inside the board check: with no board the card cannot be removed and is
    // redrawn instead.
    if (Value() <= 0 || IsNeedToDestroy) {
        if (GameManager* gm = kit::Board()) {
            gm->DestroyCardAndFill(Position, 1);
            return;
        }
    }
    VisualUpdate();
}

void CountdownCard::VisualUpdate() {
    Card::VisualUpdate();
    SetTextTopAttack(Shown(Value()));
}

Action CountdownCard::Interact(Vector2Int) {
    return [this] {
        PlayerCard* player = kit::Player();
        if (!player) return;
        // The steps are built last to first: the player spins, then this card, then they swap. A
        // missing animator skips its spin but not the swap. The player and board are looked up
        // again when the swap runs, since the spins come in between.
        auto swap = kit::IfAlive(*this, [this] {
            PlayerCard* p = kit::Player();
            if (GameManager* gm = kit::Board(); gm && p) gm->SwapCard(p->Position, Position);
        });
        auto spinSelf = kit::IfAlive(*this, [this, swap] {
            if (cardAnimator)
                cardAnimator->PlaySpin360({}, swap);
            else
                swap();
        });
        if (player->cardAnimator)
            player->cardAnimator->PlaySpin360(spinSelf);
        else
            spinSelf();
    };
}

// Uses the stored pointer first, then a component already on the card, and adds a new one only
// when both are absent, so repeated calls return the same tracker.
CardExplosionAnimationEventHandler& CountdownCard::Tracker() {
    if (!cardExplosionAnimationEventHandler)
        cardExplosionAnimationEventHandler = GetComponent<CardExplosionAnimationEventHandler>();
    if (!cardExplosionAnimationEventHandler)
        cardExplosionAnimationEventHandler =
            &Owner().AddComponent<CardExplosionAnimationEventHandler>();
    return *cardExplosionAnimationEventHandler;
}

void CountdownCard::ScheduleCountEnd(CountdownCard& card, float seconds) {
    CountdownCard* target = &card;
    // Calls CountEnd directly, whatever count the card still shows.
    kit::AfterHolding(card, seconds, [target] { target->CountEnd(); });
}

void CountdownCard::MarkAndChain(CountdownCard& card, float seconds) {
    Log::Debug("연쇄폭발");
    // A card hit by two blasts is scheduled once, because the first call sets both flags.
    // IsNeedToDestroy also stops Behave from ending the count by itself during the delay.
    if (card.Exploded || card.IsNeedToDestroy) return;
    card.Exploded = true;
    ScheduleCountEnd(card, seconds);
    card.IsNeedToDestroy = true;
}

void CountdownCard::RippleBlast(Card& card, int k) {
    float delay = 0.17f * static_cast<float>(k);
    Card* target = &card;
    kit::After(card, delay, [target] { target->VisualUpdate(); });
    // The flare belongs to the effect manager: a card marked by the blast may be gone by then.
    if (ParticleManager* particles = ParticleManager::Instance()) {
        // The cell is copied now, so the flare plays where the blast met the card. With k = 2 it
        // comes after 0.34 s.
        Vector2Int cell = card.Position;
        kit::After(*particles, delay, [particles, cell] { particles->PlayParticleBlastAt(cell); });
    }
}

}  // namespace gv
