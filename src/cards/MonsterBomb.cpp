/*
 * Overrides the drop step of a monster's death to put a bomb card in its cell.
 */
#include "cards/MonsterBomb.h"

#include "engine/ComponentFactory.h"
#include "generation/CardGenerator.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterBomb);

void MonsterBomb::SpawnDrop() {
    if (CardGenerator* generator = CardGenerator::Instance())
        generator->GenerateCardType(Position, "BombCard", 1);
}

}  // namespace gv
