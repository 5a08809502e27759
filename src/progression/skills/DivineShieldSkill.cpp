/*
 * Enables the player's shield before the redraw, so the card can show it.
 */
#include "progression/skills/DivineShieldSkill.h"

#include "cards/PlayerCard.h"

namespace gv {

void DivineShieldSkill::Apply(GameManager&, PlayerCard& player) {
    player.EnableDivineShield();
    player.VisualUpdate();
}

}  // namespace gv
