/*
 * Opens through the inherited OpenInto, handing it a callback that asks the generator for a good
 * card.
 */
#include "cards/GoodBoxCard.h"

#include "engine/ComponentFactory.h"
#include "generation/CardGenerator.h"

namespace gv {

GV_REGISTER_COMPONENT(GoodBoxCard);

void GoodBoxCard::BoxOpen() {
    OpenInto(
        [](CardGenerator& generator, Vector2Int cell) { generator.GenerateGoodCard(cell, 2); });
}

}  // namespace gv
