/*
 * Shoots the player from Behave without waiting for a fight. Tail then ends in CheckStatus, which
 * here also picks the red cell, so neither Start nor Behave calls PositionToMove itself.
 */
#include "cards/BossRanger.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"

namespace gv {

GV_REGISTER_COMPONENT(BossRanger);

void BossRanger::Awake() {
    // Saved because BossCard::Awake overwrites BehaveSort with 1.
    int sort = BehaveSort;
    BossCard::Awake();
    BehaveSort = sort;
}

void BossRanger::Start() {
    CardMovable = false;
    Strength();
    // Healing is capped at the starting health: without it any heal would drop the ranger to 0.
    OriginValue = Value();
    CheckStatus();
}

void BossRanger::Behave() {
    PlayerCard* player = kit::Player();
    GameManager* gm = kit::Board();
    // A ranger whose attack is 0 or less does not shoot, but still goes through Tail below.
    if (WeaponValue() > 0 && player && gm) {
        gm->ShootArrow(Position, player->Position);
        player->DecreaseValue(WeaponValue(), true);
        kit::Sfx("MonsterBodyAttack");
        auto redraw = kit::IfAlive(*this, [this] {
            // The player is fetched again, since it may be gone when the shiver ends.
            if (PlayerCard* p = kit::Player()) p->VisualUpdate();
            VisualUpdate();
        });
        if (player->cardAnimator)
            player->cardAnimator->PlayShiver({}, redraw);
        else
            redraw();
    }
    Tail(false);
}

void BossRanger::CheckStatus() {
    PositionToMove();
    DeathCheck(false);
}

}  // namespace gv
