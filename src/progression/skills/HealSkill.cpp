/*
 * Books the healing with the player's status manager instead of changing health here; without one
 * nothing is healed.
 */
#include "progression/skills/HealSkill.h"

#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"

namespace gv {

void HealSkill::Apply(GameManager&, PlayerCard& player) {
    if (!player.cardStatusManager) return;
    player.cardStatusManager->SetIncreaseHealth012(GetSkillPower());
    player.cardStatusManager->VisualUpdate();
}

}  // namespace gv
