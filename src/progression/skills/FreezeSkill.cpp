/*
 * Marks each neighbouring monster frozen, then schedules the attack decrease on its status manager
 * if it has one.
 */
#include "progression/skills/FreezeSkill.h"

#include "board/GameManager.h"
#include "cards/CardStatusManager.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"

namespace gv {

void FreezeSkill::Apply(GameManager& game, PlayerCard& player) {
    for (Card* card : game.GetInclusiveCards(player.Position)) {
        auto* monster = dynamic_cast<MonsterCard*>(card);
        // Neighbouring cells can hold other kinds of card, for which the cast gives null.
        if (!monster) continue;
        monster->IsInFrozen = true;
        if (monster->cardStatusManager) {
            monster->cardStatusManager->SetDecreaseAttack(GetSkillPower());
            monster->cardStatusManager->VisualUpdate();
        }
        monster->VisualUpdate();
    }
}

}  // namespace gv
