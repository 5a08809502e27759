/*
 * Feeds a monster's own attack through its status manager, first at the start and then each turn
 * until a bound is near.
 */
#include "cards/MonsterBuff.h"

#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "engine/ComponentFactory.h"
#include "generation/BalanceManager.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterBuff);

// Based on OriginValue, so wounds do not shrink it: 50 starting health gives 1.5, so 2.
int MonsterBuff::Grant() const {
    return kit::CeilInt(static_cast<float>(OriginValue) * 0.03f);
}

void MonsterBuff::Start() {
    CardMovable = true;
    if (BalanceManager* balance = BalanceManager::Instance()) {
        value = balance->GetMonsterHealth(HealthInitial, HealthC);
        weaponValue = balance->GetMonsterAttack(WeaponInitial, WeaponC);
    }
    // Taken before the first grant is scheduled, since it sets the bound for later ones.
    StartWeaponValue = WeaponValue();
    OriginValue = Value();
    if (cardStatusManager) cardStatusManager->SetIncreaseAttack012(Grant());
    CheckStatus();
}

void MonsterBuff::Behave() {
    // With a start attack of 15 the bound is 30 and the margin 2, so grants are scheduled up to an
    // attack of 27.
    int bound = 2 * StartWeaponValue;
    if (WeaponValue() + kit::CeilInt(static_cast<float>(StartWeaponValue) * 0.1f) < bound &&
        cardStatusManager)
        cardStatusManager->SetIncreaseAttack3(Grant());
    BehaveTail();
}

}  // namespace gv
