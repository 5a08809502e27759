/*
 * Turns a card into a bonus on the player's TempSpellDmg. Start fixes the amount from the balance
 * turn, and Interact pays it out after the shrink and redraws the player.
 */
#include "cards/DamageCard.h"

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

GV_REGISTER_COMPONENT(DamageCard);

void DamageCard::Start() {
    value = 9999999;
    // Rounds up: HealthInitial 2 and HealthC 0.5 on turn 3 give 3.5, so the bonus is 4.
    DMGIncreaseValue =
        kit::CeilInt(HealthInitial + HealthC * static_cast<float>(kit::BalanceTurn()));
    CardMovable = true;
    Behave();
}

void DamageCard::VisualUpdate() {
    Card::VisualUpdate();
    SetTextTopAttack(Shown(Value()));
}

Action DamageCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        kit::Sfx("StatUpgrade");
        // Copied before MoveInto, so the steps after the move no longer read this card's fields.
        int d = DMGIncreaseValue;
        kit::MoveInto(*this, position);
        if (PlayerStatManager* stats = PlayerStatManager::Instance()) stats->TempSpellDmg += d;
        if (PlayerCard* player = kit::Player()) player->VisualUpdate();
    });
}

}  // namespace gv
