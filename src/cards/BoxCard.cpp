/*
 * Opens a box when it is touched, marked or out of value. Interact and CheckStatus both lead to
 * the virtual BoxOpen, which either just destroys the card or, in boxes with contents, calls
 * OpenInto. The opening flag is shared by both ways, so a box opens once.
 */
#include "cards/BoxCard.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"
#include "presentation/ParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(BoxCard);

void BoxCard::CheckStatus() {
    // A value above zero keeps an unmarked box shut, which is why BadBoxCard sets 1 in its Start.
    if (Value() <= 0 || IsNeedToDestroy) BoxOpen();
}

Action BoxCard::Interact(Vector2Int) {
    return [this] {
        auto open = kit::IfAlive(*this, [this] {
            kit::Sfx("BreakBox");
            Log::Debug("Interact with box");
            BoxOpen();
        });
        PlayerCard* player = kit::Player();
        ParticleManager* particles = ParticleManager::Instance();
        // Without particles or a player there is no animation to wait for, so the box opens at
        // once.
        if (!particles || !player) {
            open();
            return;
        }
        particles->InteractAnimation(player->WeaponParticlePosition,
                                     ImageCharactor ? &ImageCharactor->Owner() : &Owner(), Position,
                                     open);
    };
}

void BoxCard::BoxOpen() {
    if (opening) return;
    opening = true;
    Log::Debug("BoxOpen");
    DestroySelf();
}

void BoxCard::OpenInto(std::function<void(CardGenerator&, Vector2Int)> deal) {
    if (opening) return;
    opening = true;
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->PlayParticleBoxOpen(Position);
    auto open = kit::IfAlive(*this, [this, deal = std::move(deal)] {
        GameManager* gm = kit::Board();
        // The shrink takes time, so the box must still hold its cell; otherwise another card would
        // be destroyed.
        if (!gm || gm->getCard(Position) != this) return;
        Vector2Int cell = Position;
        // The cell is cleared before deal runs, so the new card is put into an empty place.
        gm->DestroyCard(cell);
        if (CardGenerator* generator = CardGenerator::Instance()) deal(*generator, cell);
    });
    if (cardAnimator)
        cardAnimator->PlayScaleSmall(open);
    else
        open();
}

}  // namespace gv
