#pragma once
// MonsterCountDwon: a monster that counts down like a bomb. It has its own attack, acts in the
// first pass, takes no status effects (its schedule never ticks) and ignores blast marks. At
// zero it does nothing; the dragon egg hatches instead. It drops gold when it dies.

#include "cards/CountdownCard.h"

namespace gv {

class MonsterCountDwon : public CountdownCard {
  public:
    int weaponValue = 0;

    void Load(const Fields& f) override;
    void Start() override;
    int WeaponValue() const { return IsInFrozen ? weaponValue - frozenEffectDamage : weaponValue; }
    Action Interact(Vector2Int position) override;
    void Behave() override;
    void CheckStatus() override;
    void VisualUpdate() override;
    std::string BottomNumber() const override { return Shown(Value()); }  // health

  protected:
    void CheckIsInFireDamage();
    void CheckIsInFrozen();
    bool dying = false;
};

}  // namespace gv
