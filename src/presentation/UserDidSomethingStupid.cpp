/*
 * Keeps a marker object on the player card's cell and plays an animation on request, counting the
 * requests in timesPlayed even when there is no Animator. Without a board or player card it stays
 * where it was.
 */
#include "presentation/UserDidSomethingStupid.h"

#include "board/GameManager.h"
#include "cards/PlayerCard.h"
#include "engine/Animator.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "presentation/ParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(UserDidSomethingStupid);

UserDidSomethingStupid* UserDidSomethingStupid::Instance() {
    return InstanceOf<UserDidSomethingStupid>();
}

void UserDidSomethingStupid::Awake() {
    ClaimSingleInstance(this, false);
}

void UserDidSomethingStupid::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->playerCard) return;
    Vector3 p = ParticleManager::CellPoint(gm->playerCard->Position);
    // Only x and y follow the cell; the marker's own z keeps its drawing depth.
    Owner().SetWorldPosition({p.x, p.y, Owner().WorldPosition().z});
}

void UserDidSomethingStupid::PlayAnimation() {
    ++timesPlayed;
    if (auto* animator = GetComponent<Animator>()) animator->Play("UserDidSomethingStupid");
}

}  // namespace gv
