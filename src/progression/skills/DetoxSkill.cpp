/*
 * Calls the player's own Detox, zeroes two further delayed-poison fields, and clears the scheduled
 * effects only when the player has a status manager.
 */
#include "progression/skills/DetoxSkill.h"

#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"

namespace gv {

void DetoxSkill::Apply(GameManager&, PlayerCard& player) {
    player.Detox();
    player.FourthDelayedPosion = 0;
    player.FifthDelayedPosion = 0;
    if (player.cardStatusManager) {
        player.cardStatusManager->ClearBadStatus();
        player.cardStatusManager->VisualUpdate();
    }
    player.VisualUpdate();
}

}  // namespace gv
