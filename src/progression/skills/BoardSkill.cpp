#include "progression/skills/BoardSkill.h"

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "cards/PlayerCard.h"

namespace gv {

bool BoardSkill::BoardAtRest() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerCard || !game->IsGameStart) return false;
    if (!game->CardBehaveDone || game->IsCheckGameEnd || game->PickingMagic) return false;
    // A fallen player's loss is being settled (the fate offer comes next): a skill now would
    // be spent on nothing.
    if (game->IsLossPending || game->BoardStillSettling()) return false;
    CardAnimationManager* gate = CardAnimationManager::Instance();
    return !(gate && gate->IsPlayingAnimation());
}

void BoardSkill::SkillEffect() {
    if (!BoardAtRest()) return;
    Skill::SkillEffect();
    GameManager* game = GameManager::Instance();
    if (game && game->playerCard) Apply(*game, *game->playerCard);
}

}  // namespace gv
