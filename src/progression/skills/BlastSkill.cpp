#include "progression/skills/BlastSkill.h"

#include "board/GameManager.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"

namespace gv {

void BlastSkill::Apply(GameManager& game, PlayerCard& player) {
    std::vector<MonsterCard*> targets;
    for (Card* card : game.GetInclusiveCards(player.Position))
        if (auto* monster = dynamic_cast<MonsterCard*>(card)) targets.push_back(monster);
    // Every target takes its hit before any death check replaces a cell.
    for (MonsterCard* monster : targets) monster->DecreaseValue(GetSkillPower(), true);
    for (MonsterCard* monster : targets)
        if (monster->Value() <= 0) monster->CheckStatus();
}

}  // namespace gv
