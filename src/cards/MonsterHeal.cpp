/*
 * Feeds a fixed share of starting health into the status schedule, first at Start and then again
 * on each Behave, before the shared end of the turn.
 */
#include "cards/MonsterHeal.h"

#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "engine/ComponentFactory.h"
#include "generation/BalanceManager.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterHeal);

int MonsterHeal::Grant() const {
    // A starting health of 50 gives 1.5, which becomes 2.
    return kit::CeilInt(static_cast<float>(OriginValue) * 0.03f);
}

void MonsterHeal::Start() {
    CardMovable = true;
    if (BalanceManager* balance = BalanceManager::Instance()) {
        value = balance->GetMonsterHealth(HealthInitial, HealthC);
        weaponValue = balance->GetMonsterAttack(WeaponInitial, WeaponC);
    }
    // Must precede Grant, which reads OriginValue.
    OriginValue = Value();
    if (cardStatusManager) cardStatusManager->SetIncreaseHealth012(Grant());
    CheckStatus();
}

void MonsterHeal::Behave() {
    if (cardStatusManager) cardStatusManager->SetIncreaseHealth3(Grant());
    BehaveTail();
}

}  // namespace gv
