/*
 * Resolves a touch on a spiked trap. Interact stops the turning, plays the approach and then tests
 * the side facing the player, which leads to TrapActivate or TrapDestroy. Both end in the base
 * class's ShrinkAway, and only the first passes it damage to deal.
 */
#include "cards/ThornTrapCard.h"

#include "cards/CardKit.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "presentation/CardAnimator.h"
#include "presentation/CardParticleManager.h"
#include "presentation/ParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(ThornTrapCard);

void ThornTrapCard::Start() {
    TrapCard::Start();
    // Replaces the value the base Start has just set, so it must come second. HealthInitial 3,
    // HealthC 0.5 and turn 4 give 5.
    value = kit::RoundAway(HealthInitial + HealthC * static_cast<float>(kit::BalanceTurn()));
    VisualUpdate();
}

void ThornTrapCard::Behave() {
    TrapCard::Behave();
    CheckStatus();
}

Action ThornTrapCard::Interact(Vector2Int) {
    return [this] {
        // Set before any animation, so a Behave in the meantime cannot turn another side towards
        // the player.
        IsTrapInteract = true;
        auto touch = kit::IfAlive(*this, [this] {
            kit::Sfx("ThornTrap");
            if (CheckActivateTrap()) {
                if (auto* effects = GetComponent<CardParticleManager>())
                    effects->PlayParticleSlash();
                if (cardAnimator) cardAnimator->IsPlayingAnimationTrueForTime(0.4f);
                kit::After(*this, 0.4f, [this] { TrapActivate(); });
            } else {
                TrapDestroy();
            }
        });
        PlayerCard* player = kit::Player();
        ParticleManager* particles = ParticleManager::Instance();
        if (!particles || !player) {
            touch();
            return;
        }
        particles->InteractAnimation(player->WeaponParticlePosition,
                                     ImageCharactor ? &ImageCharactor->Owner() : &Owner(), Position,
                                     touch);
    };
}

void ThornTrapCard::TrapActivate() {
    // Copied out first, so the callback needs only the number and not the trap.
    int damage = Value();
    ShrinkAway([damage] {
        if (PlayerCard* player = kit::Player()) {
            player->SetTextTopPopup("-" + std::to_string(damage));
            player->Injure(damage);
        }
    });
}

void ThornTrapCard::TrapDestroy() {
    ShrinkAway({});
}

}  // namespace gv
