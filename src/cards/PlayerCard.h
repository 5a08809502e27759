#pragma once
// PlayerCard: the card the user steers. Its value is the player's health, capped by the stat
// manager's maximum; its attack comes from the stat manager and the status schedule. It takes
// damage, healing and poison from the other cards, holds the divine shield, runs the regrowth
// and darkness staff ticks every fourth turn, takes its immunities and looks from the robe worn
// for the stage, and turns swipes and arrow keys into moves.

#include <string>
#include <vector>

#include "cards/Card.h"
#include "engine/Vector.h"

namespace gv {

class Input;

class PlayerCard : public Card {
  public:
    int FirstDelayedHeal = 0, SecondDelayedHeal = 0, ThirdDelayedHeal = 0, FourthDelayedHeal = 0,
        FifthDelayedHeal = 0;
    GameObject *GOHealTickFirst = nullptr, *GOHealTickSecond = nullptr, *GOHealTickThird = nullptr,
               *GOHealTickFourth = nullptr;
    GameObject* WeaponParticlePosition = nullptr;
    Image* ImageWeapon = nullptr;
    std::vector<std::string> weaponSprites;
    int NatureHealLeft = 1;
    int DarknessLeft = 1;
    Vector3 MouseOriginPosition, MouseCurrentPosition;

    void Load(const Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnClick() override;

    // The stat manager's maximum (the template's health without one).
    int MaxHealth() const;
    void SetValue(int v) override;
    int WeaponValue() const;
    // The damage of every player attack.
    int GetMaximumDamage() const { return WeaponValue(); }
    void DecreaseValue(int num, bool hit) override;
    void Heal(int num);
    // Never takes health below 1.
    void Poison(int num);
    void Injure(int num);
    // Raises the shield and keeps the player at 1 health at least.
    void DeathResist();
    void CheckDivineShield();
    void Behave() override;
    void CheckStatus() override;
    void VisualUpdate() override;
    Action Interact(Vector2Int position) override;
    void Move(Vector2Int direction);
    void SetPlayerWeapon(const std::vector<std::string>& pictures);
    void MouseDown(Vector2 screen);
    void MouseUp(Vector2 screen);

  private:
    // L, F, C and X: lose health, shuffle, raise and drop the shield.
    void DeveloperKeys(const Input& input);
    void HealQueueTick();
    void StaffTicks();
    int fallbackMaxHealth = 0;
};

}  // namespace gv
