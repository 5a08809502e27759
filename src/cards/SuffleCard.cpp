/*
 * Shrinks on touch, shuffles through the CardGenerator if there is one, and only then has itself
 * destroyed and its place filled.
 */
#include "cards/SuffleCard.h"

#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "generation/CardGenerator.h"

namespace gv {

GV_REGISTER_COMPONENT(SuffleCard);

Action SuffleCard::Interact(Vector2Int) {
    return kit::Shrink(*this, [this] {
        if (CardGenerator* generator = CardGenerator::Instance()) generator->Suffle();
        DestroySelfAndFill(2);
    });
}

}  // namespace gv
