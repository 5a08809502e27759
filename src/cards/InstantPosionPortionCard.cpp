/*
 * Deals a fixed amount of poison damage to the player when taken, then moves the player into the
 * cell. The amount does not grow with the difficulty turn.
 */
#include "cards/InstantPosionPortionCard.h"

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

GV_REGISTER_COMPONENT(InstantPosionPortionCard);

void InstantPosionPortionCard::Start() {
    value = 10;
    CardMovable = true;
    Behave();
}

void InstantPosionPortionCard::VisualUpdate() {
    Card::VisualUpdate();
    SetTextBotHP(Shown(Value()));
}

Action InstantPosionPortionCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        if (PlayerCard* player = kit::Player()) {
            // The popup is built from the card's value and so reads "-10"; it does not measure
            // what Poison actually takes.
            player->SetTextTopPopup("-" + std::to_string(Value()));
            player->Poison(Value());
        }
        kit::MoveInto(*this, position);
    });
}

}  // namespace gv
