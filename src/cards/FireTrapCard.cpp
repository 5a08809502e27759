/*
 * Fires a trap at the neighbours on its armed sides. Interact first plays an effect from the
 * player to the trap, then TrapActivate runs, after a delay when animations are on. TrapActivate
 * hurts or flags the neighbours and shrinks the trap away. The activated flag keeps it to a single
 * firing.
 */
#include "cards/FireTrapCard.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "presentation/CardAnimator.h"
#include "presentation/CardParticleManager.h"
#include "presentation/ParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(FireTrapCard);

void FireTrapCard::Load(const Fields& f) {
    TrapCard::Load(f);
    f.Read("FireOnDesc", FireOnDesc);
}

void FireTrapCard::Start() {
    TrapCard::Start();
    // Grows by a fixed step each balance turn: 3 + 0.5 * 5 = 5.5 is stored as 6. It replaces
    // whatever TrapCard::Start left, hence the redraw after it.
    value = kit::RoundAway(HealthInitial + HealthC * static_cast<float>(kit::BalanceTurn()));
    VisualUpdate();
}

void FireTrapCard::Behave() {
    TrapCard::Behave();
    CheckStatus();
}

Action FireTrapCard::Interact(Vector2Int) {
    return [this] {
        auto touch = kit::IfAlive(*this, [this] {
            IsTrapInteract = true;
            for (bool armed : IsTrapActivatedArray) {
                kit::Sfx("FireTrap");
                if (armed)
                    if (auto* effects = GetComponent<CardParticleManager>())
                        effects->PlayParticleIsInFire();
            }
            GameManager* gm = kit::Board();
            // With no board or with animations off there is nothing to wait for, so the trap fires
            // at once. Otherwise the animator is marked busy for the same 1.2 s as the delay.
            if (!gm || !gm->PlayAnimation) {
                TrapActivate();
                return;
            }
            if (cardAnimator) cardAnimator->IsPlayingAnimationTrueForTime(1.2f);
            kit::After(*this, 1.2f, [this] { TrapActivate(); });
        });
        PlayerCard* player = kit::Player();
        ParticleManager* particles = ParticleManager::Instance();
        // The opening effect needs both the player and the particle manager; without either, the
        // touch goes ahead directly.
        if (!particles || !player) {
            touch();
            return;
        }
        particles->InteractAnimation(player->WeaponParticlePosition,
                                     ImageCharactor ? &ImageCharactor->Owner() : &Owner(), Position,
                                     touch);
    };
}

void FireTrapCard::TrapActivate() {
    // Later calls do nothing, so the neighbours are hit once even if the trap is triggered again
    // while it shrinks.
    if (activated) return;
    activated = true;
    GameManager* gm = kit::Board();
    if (gm) {
        for (int side = 0; side < 4; ++side) {
            if (!IsTrapActivatedArray[static_cast<size_t>(side)]) continue;
            Card* card = gm->getCard(Position + TrapIndexToVector2Int(side));
            if (!card) continue;
            if (kit::IsMonster(card) || kit::IsPlayer(card)) {
                card->DecreaseValue(Value(), false);
                // The same value is used twice: a trap of 6 hits for 6 now and schedules 6 fire in
                // slot 1, which is released at the second tick from here.
                if (card->cardStatusManager) card->cardStatusManager->SetInFire(Value());
            } else {
                // Only marks the card; its removal is left to a later step.
                card->IsNeedToDestroy = true;
            }
        }
    }
    ShrinkAway({});
}

// Takes the trap away without firing its sides.
void FireTrapCard::TrapDestroy() {
    ShrinkAway({});
}

}  // namespace gv
