/*
 * Leads from a touch to the weapon choice while holding back the turn. The board's PickingMagic
 * flag is the hold: Interact raises it at once, and the choice panel takes it over after the
 * shrink and the opening frames. holdingTurn and handedOver record whether this box still owns the
 * hold, so that OnDestroy knows when to release it. BoxOpen2 is a separate path that needs no
 * player and holds no turn.
 */
#include "cards/MagicBoxCard.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Numbers.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"
#include "presentation/ParticleManager.h"
#include "progression/ChooseMagicManager.h"

namespace gv {

GV_REGISTER_COMPONENT(MagicBoxCard);

void MagicBoxCard::Load(const Fields& f) {
    Card::Load(f);
    f.Read("spritesOpen", spritesOpen);
}

void MagicBoxCard::Start() {
    // Rounded down but never below 1: with a HealthC of 0.1, turn 25 gives 2 levels and turn 5
    // gives 0, raised to 1.
    IncreaseWeaponTempValue =
        std::max(1, Num::FloorToInt(HealthC * static_cast<float>(kit::BalanceTurn())));
    value = 1;
    CardMovable = true;
}

void MagicBoxCard::OnDestroy() {
    // Taken away before the choice opened (a blast, a shuffle): the turn must not wait for it.
    if (holdingTurn && !handedOver)
        if (GameManager* gm = kit::Board()) gm->PickingMagic = false;
    Card::OnDestroy();
}

Action MagicBoxCard::Interact(Vector2Int position) {
    Action take = kit::Shrink(*this, [this, position] {
        if (!kit::TutorialCleared()) kit::TutorialStep(2);
        if (ParticleManager* particles = ParticleManager::Instance())
            particles->PlayParticleMagicBoxOpen(Position);
        int levels = IncreaseWeaponTempValue;
        auto choose = kit::IfAlive(*this, [this, position, levels] {
            GameManager* gm = kit::Board();
            if (!gm) return;
            // Set before the move, which may remove this box: OnDestroy would otherwise drop the
            // hold just as the panel is due.
            handedOver = true;
            kit::MoveInto(*this, position);
            gm->PickingMagic = true;
            // Without the panel there is nothing to choose: the turn must not wait for ever.
            ChooseMagicManager* panel = ChooseMagicManager::Instance();
            if (panel)
                panel->ShowCanvas(levels);
            else
                gm->PickingMagic = false;
        });
        if (cardAnimator)
            StartSequence(cardAnimator->PlayManualAnimation(choose, spritesOpen));
        else
            choose();
    });
    // The turn waits from the touch on: the opening frames do not hold the animation gate.
    return [this, take] {
        if (GameManager* gm = kit::Board()) {
            gm->PickingMagic = true;
            holdingTurn = true;
        }
        take();
    };
}

void MagicBoxCard::BoxOpen2() {
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->PlayParticleMagicBoxOpen(Position);
    auto open = kit::IfAlive(*this, [this] {
        GameManager* gm = kit::Board();
        // The box may have left its cell while the frames played; then nothing is destroyed or
        // created.
        if (!gm || gm->getCard(Position) != this) return;
        Vector2Int cell = Position;
        // The cell is emptied before the weapon card is generated in it.
        gm->DestroyCard(cell);
        if (CardGenerator* generator = CardGenerator::Instance())
            generator->GenerateCardType(cell, "WeaponCard", 0);
    });
    if (cardAnimator)
        StartSequence(cardAnimator->PlayManualAnimation(open, spritesOpen));
    else
        open();
}

}  // namespace gv
