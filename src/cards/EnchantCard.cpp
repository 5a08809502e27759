/*
 * Pays out enchant when the card is taken. The amount grows by a power of the balance turn; after
 * the shrink and the move it goes to both the player's total and the temporary tally, and then the
 * game is saved.
 */
#include "cards/EnchantCard.h"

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
#include "persistence/SaveDataManager.h"

namespace gv {

GV_REGISTER_COMPONENT(EnchantCard);

void EnchantCard::Start() {
    // HealthInitial 10 and HealthC 1.1 on turn 2 give 12.1, stored as 12.
    value =
        kit::RoundAway(HealthInitial * std::pow(HealthC, static_cast<float>(kit::BalanceTurn())));
    Log::Debug("EnchantCard" + std::to_string(Value()));
    CardMovable = true;
    Behave();
}

void EnchantCard::VisualUpdate() {
    // The amount stands in the bottom slot by its currency's icon.
    Card::VisualUpdate();
}

Action EnchantCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        kit::Sfx("EatEnchant");
        int amount = Value();
        kit::MoveInto(*this, position);
        if (GameManager* gm = kit::Board()) {
            gm->IncreasePlayerEnchant(amount);
            gm->IncreaseTempEnchant(amount);
        }
        // Comes last so that the saved data includes the amount just added.
        SaveDataManager::SaveData();
    });
}

}  // namespace gv
