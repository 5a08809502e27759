/*
 * Raises the player's divine shield when the card is taken: once the card has shrunk, the shield
 * goes up and then the player moves into the cell.
 */
#include "cards/DivineShieldPortionCard.h"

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

GV_REGISTER_COMPONENT(DivineShieldPortionCard);

void DivineShieldPortionCard::Start() {
    value = 9999999;
    CardMovable = true;
    Behave();
}

void DivineShieldPortionCard::VisualUpdate() {
    Card::VisualUpdate();
}

Action DivineShieldPortionCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        // With no player the shield step is skipped, but MoveInto is still called.
        if (PlayerCard* player = kit::Player()) player->EnableDivineShield();
        kit::MoveInto(*this, position);
    });
}

}  // namespace gv
