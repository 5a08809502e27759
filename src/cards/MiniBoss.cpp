/*
 * Dresses and arms a boss from one board index, SpriteMiniBossIndex, and the board's mini-boss
 * health and attack settings. Start picks the portrait and the frames, asks the balance manager
 * for the strength and ends with the status check.
 */
#include "cards/MiniBoss.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"

namespace gv {

GV_REGISTER_COMPONENT(MiniBoss);

void MiniBoss::Load(const Fields& f) {
    BossCard::Load(f);
    f.Read("SpriteMiniBoss", SpriteMiniBoss);
    f.Read("SpritesMiniBoss", SpritesMiniBoss);
}

void MiniBoss::Start() {
    BehaveSort = 1;
    CardMovable = false;
    GameManager* gm = kit::Board();
    int look = gm ? gm->SpriteMiniBossIndex : 0;
    // An index outside the list leaves the portrait as it was.
    if (look >= 0 && static_cast<size_t>(look) < SpriteMiniBoss.size() && ImageCharactor)
        ImageCharactor->sprite = SpriteMiniBoss[static_cast<size_t>(look)];
    if (BalanceManager* balance = BalanceManager::Instance(); balance && gm) {
        value = balance->GetMonsterHealth(gm->MiniBossHealthInitial, gm->MiniBossHealthC);
        weaponValue = balance->GetMonsterAttack(gm->MiniBossWeaponInitial, gm->MiniBossWeaponC);
    }
    OriginValue = Value();  // the healing ceiling, as for every boss
    // Each look owns three consecutive frames: look 1 takes entries 3, 4 and 5 and so needs a list
    // of at least six. A shorter list keeps the current frames.
    size_t first = static_cast<size_t>(3 * look);
    if (look >= 0 && first + 3 <= SpritesMiniBoss.size())
        sprites.assign(SpritesMiniBoss.begin() + static_cast<long>(first),
                       SpritesMiniBoss.begin() + static_cast<long>(first + 3));
    // Only look 2 has its picture shifted, by 15 along x.
    if (look == 2 && ImageCharactor) {
        Transform& t = ImageCharactor->Owner().GetTransform();
        t.localPosition.x += 15;
    }
    CheckStatus();
}

// Replaces the inherited check: the boss first settles where to move and then tests for death.
void MiniBoss::CheckStatus() {
    PositionToMove();
    DeathCheck(false);
}

}  // namespace gv
