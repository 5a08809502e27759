#pragma once
// WeaponCard: a special weapon lying on the board. Its weapon is drawn when the card appears;
// taken, it adds levels to that weapon's run level and collects it: one level for a weapon the
// player already carries, more (growing with the difficulty turn) for a new one. While one lies
// on the board no magic box is drawn.

#include <string>

#include "cards/Card.h"

namespace gv {

struct Weapon;

class WeaponCard : public Card {
  public:
    Weapon* weapon = nullptr;
    int IncreaseWeaponTempValue = 1;
    Image* ImageCircle = nullptr;
    GameObject* WeaponParticlePosition = nullptr;

    void Awake() override;
    void Start() override;
    void Behave() override {
        SetTextTopAttack(Shown(Value()));
        CheckStatus();
    }
    void VisualUpdate() override;
    Action Interact(Vector2Int position) override;
};

}  // namespace gv
