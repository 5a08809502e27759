#include "cards/BadBoxCard.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"
#include "presentation/ParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(BadBoxCard);

void BadBoxCard::BoxOpen() {
    if (opening) return;
    opening = true;
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->PlayParticleBoxOpen(Position);
    auto open = kit::IfAlive(*this, [this] {
        GameManager* gm = kit::Board();
        if (!gm || gm->getCard(Position) != this) return;
        Vector2Int cell = Position;
        gm->DestroyCard(cell);
        if (CardGenerator* generator = CardGenerator::Instance())
            generator->GenerateBadCard(cell, 2);
        Log::Info("박스 열림");
    });
    if (cardAnimator)
        cardAnimator->PlayScaleSmall(open);
    else
        open();
}

}  // namespace gv
