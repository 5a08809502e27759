/*
 * Replaces a random card with a bomb each turn. Start does not call Behave, so nothing is
 * converted on arrival, and the turn skips PositionToMove, so the boss has no cell to jump to.
 */
#include "cards/BossBombConverter.h"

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

GV_REGISTER_COMPONENT(BossBombConverter);

void BossBombConverter::Start() {
    CardMovable = false;
    Strength();
    OriginValue = Value();  // the healing ceiling, as for every boss
    CheckStatus();
}

void BossBombConverter::Behave() {
    GameManager* gm = kit::Board();
    CardGenerator* generator = CardGenerator::Instance();
    if (gm && generator)
        if (Card* card = gm->getRandomCardExceptBossAndPlayer()) {
            // Copied first, since the new card needs the cell after its old card is destroyed.
            Vector2Int cell = card->Position;
            gm->DestroyCard(cell);
            generator->GenerateCardType(cell, "BombCard", 1);
        }
    // Runs even when no card was found, so burning and death are still checked.
    Tail(false);
}

}  // namespace gv
