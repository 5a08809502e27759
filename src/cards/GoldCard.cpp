/*
 * Turns a card into gold by way of a coin burst. GoldAmount sets the value at the start; on
 * taking, the player moves in and CollectGold credits the saved gold and the tally when the burst
 * ends.
 */
#include "cards/GoldCard.h"

#include <cmath>

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "presentation/CollectEffect.h"

namespace gv {

GV_REGISTER_COMPONENT(GoldCard);

int GoldCard::GoldAmount(const Card& card) {
    // Rounds up first and applies the robe afterwards: 10 * 1.1^2 = 12.1 becomes 13, and with the
    // robe 14.3 becomes 14.
    int amount = kit::CeilInt(card.HealthInitial *
                              std::pow(card.HealthC, static_cast<float>(kit::BalanceTurn())));
    if (kit::StartRobeName() == "Robe of alchemy")
        amount = kit::RoundAway(static_cast<float>(amount) * 1.1f);
    return amount;
}

void GoldCard::CollectGold(Card* card, int amount) {
    // The callback keeps only the amount and looks the board up when it runs, so it does not
    // depend on the card still existing.
    CollectEffect::Coins(
        card,
        [amount] {
            if (GameManager* gm = kit::Board()) {
                gm->IncreasePlayerGold(amount);
                gm->IncreaseTempGold(amount);
            }
        },
        amount);
}

void GoldCard::Start() {
    CardMovable = true;
    value = GoldAmount(*this);
    Behave();
}

void GoldCard::VisualUpdate() {
    // The amount stands in the bottom slot by its currency's icon.
    Card::VisualUpdate();
}

Action GoldCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        kit::Sfx("EatGold");
        kit::MoveInto(*this, position);
        CollectGold(this, Value());
    });
}

}  // namespace gv
