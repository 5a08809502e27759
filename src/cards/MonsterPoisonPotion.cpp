/*
 * Leaves one GradualPosionPortionCard at this card's Position as its drop, or nothing when there
 * is no CardGenerator.
 */
#include "cards/MonsterPoisonPotion.h"

#include "engine/ComponentFactory.h"
#include "generation/CardGenerator.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterPoisonPotion);

void MonsterPoisonPotion::SpawnDrop() {
    if (CardGenerator* generator = CardGenerator::Instance())
        generator->GenerateCardType(Position, "GradualPosionPortionCard", 1);
}

}  // namespace gv
