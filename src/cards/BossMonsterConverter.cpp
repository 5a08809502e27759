/*
 * Turns one card near the boss into a monster each turn, then runs the shared Tail without the
 * poison tick. Start does not call Behave, so the first conversion waits for a turn.
 */
#include "cards/BossMonsterConverter.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"

namespace gv {

GV_REGISTER_COMPONENT(BossMonsterConverter);

void BossMonsterConverter::Start() {
    CardMovable = false;
    Strength();
    OriginValue = Value();  // the healing ceiling, as for every boss
    CheckStatus();
}

void BossMonsterConverter::Behave() {
    GameManager* gm = kit::Board();
    CardGenerator* generator = CardGenerator::Instance();
    if (gm && generator)
        for (Card* card : gm->GetInclusiveCards(Position)) {
            // Bosses are kept from conversion by the monster test.
            if (kit::IsMonster(card) || kit::IsPlayer(card)) continue;
            Vector2Int cell = card->Position;
            gm->DestroyCard(cell);
            generator->GenerateCardType(cell, "MonsterCard", 1);
            // Stops after one conversion; the board has just changed, so the list is not walked
            // further.
            break;
        }
    Tail(false);
}

}  // namespace gv
