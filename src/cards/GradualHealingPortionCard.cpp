/*
 * Turns the difficulty turn into a healing amount and, when taken, schedules it on the player's
 * status manager instead of healing directly. Start fixes the amount, and Interact applies it in
 * the callback given to kit::Shrink.
 */
#include "cards/GradualHealingPortionCard.h"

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

namespace gv {

GV_REGISTER_COMPONENT(GradualHealingPortionCard);

void GradualHealingPortionCard::Start() {
    // Fractions round up: a HealthInitial of 2 and a HealthC of 0.1 at turn 5 give 2.5, so 3.
    value = kit::CeilInt(HealthInitial + HealthC * static_cast<float>(kit::BalanceTurn()));
    CardMovable = true;
    Behave();
}

void GradualHealingPortionCard::VisualUpdate() {
    Card::VisualUpdate();
    SetTextBotHP(Shown(Value()));
}

Action GradualHealingPortionCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        if (!kit::TutorialCleared()) kit::TutorialStep(6);
        kit::Sfx("Drink");
        if (PlayerCard* player = kit::Player()) {
            player->Detox();
            if (player->cardStatusManager) {
                player->cardStatusManager->ClearBadStatus();
                player->cardStatusManager->SetIncreaseHealth123(Value());
            }
        }
        // The move comes last, after the card's value has been read, and happens even without a
        // player card.
        kit::MoveInto(*this, position);
    });
}

}  // namespace gv
