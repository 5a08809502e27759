/*
 * Replaces the egg with a MonsterDragon when the countdown runs out, through the same spin, grey
 * face and guarded cell swap as the base class uses for death.
 */
#include "cards/MonsterDragonEgg.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterDragonEgg);

void MonsterDragonEgg::CountEnd() {
    // CountEnd can be called on several turns, so hatching keeps the sequence from restarting; an
    // egg already dying does not hatch.
    if (hatching || dying) return;
    hatching = true;
    kit::Sfx("MonsterDeath");
    auto face = kit::IfAlive(*this, [this] {
        EmptyCard();
        if (cardAnimator) cardAnimator->SetCardColorGray();
    });
    auto hatch = kit::IfAlive(*this, [this] {
        GameManager* gm = kit::Board();
        if (!gm || gm->getCard(Position) != this) return;
        gm->DestroyCard(Position);
        if (CardGenerator* generator = CardGenerator::Instance())
            generator->GenerateCardType(Position, "MonsterDragon", 1);
    });
    if (cardAnimator)
        cardAnimator->PlaySpin360({}, face, hatch);
    else {
        face();
        hatch();
    }
    VisualUpdate();
}

}  // namespace gv
