/*
 * Gathers the explosion timers of several cards into one shared verdict. Each reservation lists
 * its card as not ended; its delayed callback flips the flag and rechecks the list, and the cards
 * still present are asked about destruction once no flag is false.
 */
#include "presentation/CardExplosionAnimationEventHandler.h"

#include "cards/Card.h"
#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace gv {

GV_REGISTER_COMPONENT(CardExplosionAnimationEventHandler);

void CardExplosionAnimationEventHandler::AddCard(Card* card) {
    if (!card) return;
    CardList.emplace(card->Owner().Id(), false);
}

void CardExplosionAnimationEventHandler::ReserveEndAnimation(Card* card, float time) {
    if (!card) return;
    uint64_t id = card->Owner().Id();
    // An entry already listed keeps its flag, since emplace never overwrites.
    CardList.emplace(id, false);
    kit::After(*this, time, [this, id] {
        CardList[id] = true;
        CheckAll();
    });
}

bool CardExplosionAnimationEventHandler::AllEnded() const {
    for (const auto& [id, ended] : CardList)
        if (!ended) return false;
    // An empty list counts as not ended.
    return !CardList.empty();
}

void CardExplosionAnimationEventHandler::CheckAll() {
    if (!AllEnded()) return;
    ++completions;
    for (const auto& [id, ended] : CardList) {
        GameObject* object = GetWorld().FindById(id);
        if (!object || object->IsDestroyed()) continue;
        if (Card* card = object->GetComponent<Card>()) (void)card->NeedToDestroyCard();
    }
}

}  // namespace gv
