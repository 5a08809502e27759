#pragma once
// MonsterCard: the cards the player fights, and the base of the bosses. Moving onto a monster
// runs the player's attack sequence against it, then the monster strikes back with its attack
// whether or not it survived. Each turn it ticks its legacy poison, burns, thaws and checks
// itself; at a check that finds its health spent it spins away (counted once as a kill) and is
// replaced by its drop. The turn's status pass ticks the status schedule of this family and of
// the player only. Variants change the start step, the turn step or the drop.

#include <string>

#include "cards/Card.h"

namespace gv {

class MonsterCard : public Card {
  public:
    int weaponValue = 0;
    bool SpwanMagicBoxOnDestroy = false;
    bool SpwanGradualHealingPortionOnDestroy = false;

    void Load(const Fields& f) override;
    void Start() override;
    int WeaponValue() const;
    void SetWeaponValue(int v) { weaponValue = v; }
    Action Interact(Vector2Int position) override;
    void Behave() override;
    void CheckStatus() override;
    void VisualUpdate() override;
    std::string BottomNumber() const override { return Shown(Value()); }  // health
    void CheckIsInFireDamage();
    void CheckIsInFrozen();
    // The death spin has started (the card goes at its third event point).
    bool IsDying() const { return dying; }

  protected:
    // Steps 2-5 of the turn: burn, thaw, texts, check.
    void BehaveTail();
    // The fight; bosses swap in their own strike back.
    virtual void StrikeBack(Vector2Int move);
    // Whether a death adds to the stage's kill count.
    virtual bool CountsKill() const { return true; }
    // Creates what the card leaves behind in its (now empty) cell.
    virtual void SpawnDrop();
    // Starts the spin that removes the card and leaves its drop.
    void Die();
    bool dying = false;
};

}  // namespace gv
