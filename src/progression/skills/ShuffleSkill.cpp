/*
 * Hands the shuffle to the card generator and does nothing when there is none.
 */
#include "progression/skills/ShuffleSkill.h"

#include "generation/CardGenerator.h"

namespace gv {

void ShuffleSkill::Apply(GameManager&, PlayerCard&) {
    if (CardGenerator* generator = CardGenerator::Instance()) generator->Suffle();
}

}  // namespace gv
