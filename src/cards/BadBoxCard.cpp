/*
 * Opens the box through OpenInto, which shrinks it, clears its cell and then deals a bad card
 * there.
 */
#include "cards/BadBoxCard.h"

#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "generation/CardGenerator.h"

namespace gv {

GV_REGISTER_COMPONENT(BadBoxCard);

void BadBoxCard::BoxOpen() {
    OpenInto([](CardGenerator& generator, Vector2Int cell) {
        generator.GenerateBadCard(cell, 2);
        Log::Debug("박스 열림");
    });
}

}  // namespace gv
