#pragma once
// ChooseMagicCard: one face-up card of the magic choice panel, offering one weapon: a new
// weapon at the magic box's levels ("LV." and the count), or one more level of a weapon the
// player already carries ("LV.UP"). The weapon's element is named under its circle, so the
// offers are told apart by more than their colours. A tap first closes the panel, then applies
// the pick.

#include <string>

#include "engine/Component.h"

namespace gv {

class Button;
class GameObject;
class Image;
class Text;
struct Weapon;

class ChooseMagicCard : public Component {
  public:
    Weapon* weapon = nullptr;
    int IncreaseWeaponTempValue = 1;
    Text* TextTitle = nullptr;
    Text* TextName = nullptr;
    Text* TextEffect = nullptr;       // under the card: what the staff does
    Text* TextDescription = nullptr;  // the panel's, over the row: the held offer in full
    static constexpr float kHoldSeconds = 1;
    Image* ImageCircle = nullptr;
    GameObject* WeaponParticlePosition = nullptr;
    Button* button = nullptr;

    void Awake() override { Bind(); }
    void Update() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    // Finds the card's parts; the panel calls it before filling, as a hidden card has not woken.
    void Bind();
    // A one-level "LV.UP" offer.
    void SetMagic(Weapon* offered);
    // A level-up of 1 for a weapon already carried, else a new weapon at value levels.
    void SetRandomMagic(Weapon* offered, int value);
    // Applies the pick: the weapon's run level rises and it is collected.
    void Pick();
    bool IsLevelUp() const { return levelUp; }

  private:
    void Show(Weapon* offered, int levels, bool isLevelUp);
    bool levelUp = false;
    bool held = false;       // the pointer is down on the card
    float heldFor = 0;       // seconds, real time
    bool described = false;  // this hold showed the description: its release picks nothing
};

}  // namespace gv
