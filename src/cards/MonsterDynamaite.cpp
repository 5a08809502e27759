/*
 * Leaves one DynamiteCard at this card's Position as its drop, or nothing when there is no
 * CardGenerator.
 */
#include "cards/MonsterDynamaite.h"

#include "engine/ComponentFactory.h"
#include "generation/CardGenerator.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterDynamaite);

void MonsterDynamaite::SpawnDrop() {
    if (CardGenerator* generator = CardGenerator::Instance())
        generator->GenerateCardType(Position, "DynamiteCard", 1);
}

}  // namespace gv
