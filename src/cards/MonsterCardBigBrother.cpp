/*
 * Fills the cell of a fallen MonsterCardBigBrother with one MonsterCardSmallBrother; without a
 * CardGenerator nothing is placed.
 */
#include "cards/MonsterCardBigBrother.h"

#include "engine/ComponentFactory.h"
#include "generation/CardGenerator.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterCardBigBrother);

void MonsterCardBigBrother::SpawnDrop() {
    if (CardGenerator* generator = CardGenerator::Instance())
        generator->GenerateCardType(Position, "MonsterCardSmallBrother", 1);
}

}  // namespace gv
