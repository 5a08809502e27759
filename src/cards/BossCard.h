#pragma once
// BossCard: a monster that the board operations never push around, that acts in the pass after
// the countdowns, marks a cell in red every turn and, after every fight it survives, jumps to
// that cell by swapping places with the card there. Its death tells the board and leaves gold
// (a good box in the endless clusters); the stage is won once no boss is left alive. The kinds
// (dragon, healer, ranger, the two converters, mini boss) add their own turn step.

#include "cards/MonsterCard.h"

namespace gv {

class BossCard : public MonsterCard {
  public:
    Vector2Int CardToMove;

    void Awake() override;
    void Start() override;
    Action Interact(Vector2Int position) override;
    void Behave() override;
    void CheckStatus() override;
    // Chooses the red cell among the cards that are neither the player nor a boss.
    void PositionToMove();
    // Whether a red cell has been chosen that the boss can jump to now.
    bool CanJump() const;

  protected:
    void StrikeBack(Vector2Int move) override;
    // The boss's own blow at the player; the dragon throws a fireball instead.
    virtual void Blow(Vector2Int move);
    void AfterBlow();
    void Jump();
    // Health and attack from the balance formulas.
    void Strength();
    // Burn, thaw and (unless skipped) the legacy poison tick, then texts and check.
    void Tail(bool poisonTick);
    void DeathCheck(bool log);
    bool CountsKill() const override { return false; }
    void SpawnDrop() override;
    bool hasChosenCell = false;
};

}  // namespace gv
