/*
 * Overrides the drop step of a monster's death to put a good card in its cell.
 */
#include "cards/MonsterBox.h"

#include "engine/ComponentFactory.h"
#include "generation/CardGenerator.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterBox);

void MonsterBox::SpawnDrop() {
    if (CardGenerator* generator = CardGenerator::Instance())
        generator->GenerateGoodCard(Position, 1);
}

}  // namespace gv
