/*
 * Sets a bomb's damage from the current turn when it starts and, when the countdown ends, blasts
 * the cards that GetInclusiveCards returns for its cell. Each goes through BlastOn to HitByBlast,
 * which lowers values, marks cards or schedules chains; a later status check acts on the marks.
 */
#include "cards/BombCard.h"

#include <cstdlib>

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "presentation/CardExplosionAnimationEventHandler.h"
#include "presentation/CardParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(BombCard);

void BombCard::Start() {
    Log::Debug("폭탄 생성!" + std::to_string(Value()));
    BombStart();
}

void BombCard::BombStart() {
    if (Countdown <= 0) Countdown = 5;
    // The damage grows with the turn: HealthInitial 4 and HealthC 0.5 at turn 10 give 4 + 5 = 9.
    value = kit::RoundAway(HealthInitial + HealthC * static_cast<float>(kit::BalanceTurn()));
    CountdownCard::Start();
    CheckStatus();
}

void BombCard::BlastOn(Card& card, int distance, float chainDelay) {
    if (auto* effects = card.GetComponent<CardParticleManager>())
        effects->PlayParticleBombExplosion();
    HitByBlast(card, distance, chainDelay);
    Card* target = &card;
    kit::After(card, 0.2f, [target] { target->VisualUpdate(); });
}

void BombCard::HitByBlast(Card& card, int distance, float chainDelay) {
    if (auto* countdown = dynamic_cast<CountdownCard*>(&card)) {
        MarkAndChain(*countdown, chainDelay * static_cast<float>(distance));
    } else if (kit::IsMonster(&card) || kit::IsPlayer(&card)) {
        // Passing false leaves out the slash effect of a direct hit; the fire is set with the
        // bomb's same amount.
        card.DecreaseValue(Value(), false);
        if (card.cardStatusManager) card.cardStatusManager->SetInFire(Value());
    } else {
        card.IsNeedToDestroy = true;
    }
    Tracker().AddCard(&card);
}

void BombCard::CountEnd() {
    Tracker().AddCard(this);
    if (GameManager* gm = kit::Board()) gm->Shake(3);
    kit::Sfx("Explode");
    Exploded = true;
    IsNeedToDestroy = true;
    if (auto* effects = GetComponent<CardParticleManager>()) effects->PlayParticleBombExplosion();
    GameManager* gm = kit::Board();
    if (!gm) return;
    for (Card* card : gm->GetInclusiveCards(Position)) {
        // Distance counts steps along x and y, so a direct neighbour is 1 and chains after 0.4 s.
        Vector2Int d = card->Position - Position;
        BlastOn(*card, std::abs(d.x) + std::abs(d.y), 0.4f);
    }
}

}  // namespace gv
