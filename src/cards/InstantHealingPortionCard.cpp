/*
 * Heals the player directly when taken, with a popup and a clearing of poison and bad statuses.
 * Start derives the amount from the difficulty turn; the callback given to kit::Shrink applies it
 * and then moves the player in.
 */
#include "cards/InstantHealingPortionCard.h"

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

GV_REGISTER_COMPONENT(InstantHealingPortionCard);

void InstantHealingPortionCard::Start() {
    // A HealthInitial of 10 and a HealthC of 0.5 at turn 4 give 12.
    value = kit::RoundAway(HealthInitial + HealthC * static_cast<float>(kit::BalanceTurn()));
    CardMovable = true;
    Behave();
}

void InstantHealingPortionCard::VisualUpdate() {
    Card::VisualUpdate();
    SetTextBotHP(Shown(Value()));
}

Action InstantHealingPortionCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        PlayerCard* player = kit::Player();
        kit::Sfx("HealTick");
        kit::Sfx("Drink");
        if (player) {
            // The popup rises from the cell the player is about to enter, above the player's
            // own open popups, and is counted as the player's.
            popupCount = player->popupCount;
            SetTextTopPopup("+" + std::to_string(Value()), Color{0, 0.8f, 0, 1}, player);
            // Raised only after this popup has taken the old count as its own place; the next
            // popup then stands above it.
            player->popupCount += 1;
            player->Heal(Value());
            player->Detox();
            if (player->cardStatusManager) player->cardStatusManager->ClearBadStatus();
        }
        // Outside the player check, so the move is asked for even when nobody was healed.
        kit::MoveInto(*this, position);
    });
}

}  // namespace gv
