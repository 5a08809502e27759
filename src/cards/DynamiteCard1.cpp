/*
 * Blasts a row in timed stages when the countdown ends. CountEnd hurts or zeroes the ordinary
 * cards at once, CountdownEndAction then sets off the countdown cards, and DestroyTemp removes
 * this card last. The tracker is told of each card the blast reaches.
 */
#include "cards/DynamiteCard1.h"

#include <cstdlib>

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "generation/BalanceManager.h"
#include "presentation/CardAnimator.h"
#include "presentation/CardExplosionAnimationEventHandler.h"
#include "presentation/CardParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(DynamiteCard1);

void DynamiteCard1::Start() {
    // A count of zero or less would end at the first Behave, so it becomes 5.
    if (Countdown <= 0) Countdown = 5;
    if (BalanceManager* balance = BalanceManager::Instance()) value = balance->GetExplosionDamage();
    CountdownCard::Start();
    CheckStatus();
}

void DynamiteCard1::CountEnd() {
    CardExplosionAnimationEventHandler& tracker = Tracker();
    tracker.AddCard(this);
    kit::Sfx("Explode");
    // Set before the chain step walks this same row, so the card does not schedule itself again.
    Exploded = true;
    if (auto* effects = GetComponent<CardParticleManager>())
        effects->PlayParticleDynamiteExplosion();
    GameManager* gm = kit::Board();
    if (!gm) return;
    for (Card* card : gm->GetSameRawCards(Position)) {
        int k = std::abs(card->Position.x - Position.x);
        // Countdown cards take no damage here, as CountdownEndAction deals with them, but they
        // still get the flare and the tracker entry below. A card two cells away flares after 0.34
        // s and has its end animation reserved at 0.6 s.
        if (!card->IsCountdownCard()) {
            if (kit::IsMonster(card) || kit::IsPlayer(card))
                card->DecreaseValue(Value(), true);
            else
                card->SetValue(0);
        }
        RippleBlast(*card, k);
        tracker.AddCard(card);
        tracker.ReserveEndAnimation(card, 0.3f * static_cast<float>(k));
    }
    tracker.ReserveEndAnimation(this, 0.2f);
    kit::AfterHolding(*this, 0.17f, [this] { CountdownEndAction(); });
    // Nothing else takes a spent row blast off the board, and one left there would blast again
    // every turn: it goes once its own blast has played.
    kit::AfterHolding(*this, 0.5f, [this] { DestroyTemp(); });
}

void DynamiteCard1::CountdownEndAction() {
    GameManager* gm = kit::Board();
    if (!gm) return;
    for (Card* card : gm->GetSameRawCards(Position)) {
        auto* countdown = dynamic_cast<CountdownCard*>(card);
        // Exploded is tested here and set below, before the delayed CountEnd, so a countdown card
        // already set off by another blast is not scheduled twice. With ExplodeSeries off, none
        // are.
        if (countdown && ExplodeSeries && !countdown->Exploded) {
            countdown->cardExplosionAnimationEventHandler = &Tracker();
            Tracker().AddCard(countdown);
            countdown->Exploded = true;
            ScheduleCountEnd(*countdown,
                             0.2f * static_cast<float>(std::abs(card->Position.x - Position.x)));
        } else if (cardAnimator) {
            cardAnimator->IsPlayingAnimationTrueForTime(0.3f);
        }
    }
}

}  // namespace gv
