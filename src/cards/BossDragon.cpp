/*
 * Replaces the boss's body blow with a fireball. Blow creates the projectile and starts
 * EnumFireSomething, which moves it frame by frame and, on landing, hurts and burns the player.
 * AfterBlow is called only then, so the boss's jump follows the hit and not the throw.
 */
#include "cards/BossDragon.h"

#include <algorithm>

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"

namespace gv {

GV_REGISTER_COMPONENT(BossDragon);

void BossDragon::Load(const Fields& f) {
    BossCard::Load(f);
    f.Read("particleFire", particleFire);
    f.Read("particleExplosion", particleExplosion);
}

void BossDragon::Blow(Vector2Int) {
    PlayerCard* player = kit::Player();
    if (!player) return;
    kit::Sfx("MonsterBodyAttack");
    if (cardAnimator) cardAnimator->IsPlayingAnimationTrueForTime(0.1f);
    GameObject& fireball = GetWorld().CreateObject(particleFire, &Owner());
    // The sequence gets the fireball's id and not a pointer, so each frame can find out whether
    // the object still exists.
    StartSequence(
        EnumFireSomething(fireball.Id(), Owner().WorldPosition(), player->Owner().WorldPosition()));
}

Sequence BossDragon::EnumFireSomething(uint64_t fireballId, Vector3 from, Vector3 to) {
    // The flight holds the gate, so the turn waits for the landing.
    if (cardAnimator) cardAnimator->IsPlayingAnimationTrueForTime(0.35f);
    // The flight lasts 18 frames' time, shorter than the gate's hold.
    const float span = kit::Frames(18);
    for (float t = 0; kit::Within(t, span); t += GetWorld().GetTime().deltaTime) {
        // One frame is added so the first step already moves: at 18 frames k starts at 1/18 and
        // reaches 1 on the last step. The cap holds it there when a frame runs long.
        float k = std::min(1.0f, (t + kit::Frames(1)) / span);
        if (GameObject* live = GetWorld().FindById(fireballId))
            live->SetWorldPosition(Vector3::Lerp(from, to, k));
        co_await NextFrame();
    }
    if (GameObject* live = GetWorld().FindById(fireballId)) GetWorld().Destroy(live);
    GetWorld().CreateObject(particleExplosion, &Owner());
    // Fetched again because the player may have gone during the flight; then there is no hit and
    // no jump.
    PlayerCard* player = kit::Player();
    if (!player) co_return;
    player->DecreaseValue(WeaponValue(), true);
    if (player->cardStatusManager) player->cardStatusManager->SetInFire(WeaponValue());
    if (GameManager* gm = kit::Board()) gm->Shake(1);
    AfterBlow();
}

}  // namespace gv
