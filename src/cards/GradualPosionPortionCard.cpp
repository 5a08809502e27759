/*
 * Scales a poison amount with the difficulty turn and hands it to the player's status manager when
 * the card is taken. The amount is set once in Start, and Interact delivers it in the callback
 * given to kit::Shrink, followed by the move and the explosion effect.
 */
#include "cards/GradualPosionPortionCard.h"

#include <cmath>

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "presentation/CardParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(GradualPosionPortionCard);

void GradualPosionPortionCard::Start() {
    value = kit::RoundAway(HealthInitial + HealthC * static_cast<float>(kit::BalanceTurn()));
    CardMovable = true;
    Behave();
}

void GradualPosionPortionCard::VisualUpdate() {
    // The poison it gives is no attack: it stands in the bottom slot by the poison icon.
    Card::VisualUpdate();
}

Action GradualPosionPortionCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        kit::Sfx("Drink");
        PlayerCard* player = kit::Player();
        // Without a status manager no poison is given, but the move still follows.
        if (player && player->cardStatusManager) player->cardStatusManager->SetPoision(Value());
        kit::MoveInto(*this, position);
        // The effect plays after the move, on the player's own particle component rather than on
        // this card's.
        if (player)
            if (auto* effects = player->GetComponent<CardParticleManager>())
                effects->PlayParticlePosionExplosion();
    });
}

}  // namespace gv
