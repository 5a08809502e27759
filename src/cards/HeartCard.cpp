/*
 * Grants a permanent-looking health raise held in HPIncreaseValue, apart from the card's own
 * value, which is a large constant. Interact moves the player first and then lifts the maximum and
 * the current health together.
 */
#include "cards/HeartCard.h"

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
#include "progression/PlayerStatManager.h"

namespace gv {

GV_REGISTER_COMPONENT(HeartCard);

void HeartCard::Start() {
    value = 9999999;
    HPIncreaseValue =
        kit::CeilInt(HealthInitial + HealthC * static_cast<float>(kit::BalanceTurn()));
    CardMovable = true;
    Behave();
}

void HeartCard::VisualUpdate() {
    Card::VisualUpdate();
    SetTextTopAttack(Shown(Value()));
}

Action HeartCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        kit::Sfx("StatUpgrade");
        // Copied before the move, so that the raise does not depend on the card afterwards.
        int h = HPIncreaseValue;
        kit::MoveInto(*this, position);
        if (PlayerStatManager* stats = PlayerStatManager::Instance()) stats->TempMaxHealth += h;
        if (PlayerCard* player = kit::Player()) {
            // Current health and OriginValue rise by the same h: with h 5, 20 of 30 becomes 25 of
            // 35.
            player->SetValue(player->Value() + h);
            player->OriginValue += h;
        }
    });
}

}  // namespace gv
