/*
 * Makes the player's Detox run when the card is taken: the card shrinks, the player is detoxed,
 * then moves into the cell.
 */
#include "cards/DetoxCard.h"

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

GV_REGISTER_COMPONENT(DetoxCard);

void DetoxCard::Start() {
    // Set before Behave, because Behave runs CheckStatus straight away.
    value = 1;
    CardMovable = true;
    Behave();
}

void DetoxCard::VisualUpdate() {
    Card::VisualUpdate();
}

Action DetoxCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        if (PlayerCard* player = kit::Player()) player->Detox();
        kit::MoveInto(*this, position);
    });
}

}  // namespace gv
