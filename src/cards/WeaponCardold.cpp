/*
 * Shows the manager's start weapon on a card and, once taken, adds 1 to the player's TempSpellDmg.
 * The weapon supplies only the picture; the pickup does not read it.
 */
#include "cards/WeaponCardold.h"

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
#include "engine/ui/Image.h"
#include "progression/PlayerStatManager.h"
#include "progression/WeaponManager.h"

namespace gv {

GV_REGISTER_COMPONENT(WeaponCardold);

void WeaponCardold::Start() {
    WeaponManager* weapons = WeaponManager::Instance();
    weapon = weapons ? weapons->GetStartWeapon() : nullptr;
    // front() on an empty list is undefined, so a weapon without sprites leaves the card's picture
    // as it was.
    if (weapon && !weapon->sprites.empty() && ImageCharactor)
        ImageCharactor->sprite = weapon->sprites.front();
    CardMovable = true;
    Behave();
}

void WeaponCardold::VisualUpdate() {
    Card::VisualUpdate();
    SetTextTopAttack(Shown(Value()));
}

Action WeaponCardold::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        kit::MoveInto(*this, position);
        // Touches only the stat manager, not the card, once MoveInto has run; without a manager
        // the move still happens.
        if (PlayerStatManager* stats = PlayerStatManager::Instance()) stats->TempSpellDmg += 1;
    });
}

}  // namespace gv
