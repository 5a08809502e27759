#pragma once
// WeaponGainUIController: the in-game weapon popups. The new-weapon popup (CanvasWeaponGain)
// announces a collected staff with its level after the gain; the level-up popup
// (CanvasWeaponReGain) shows the level before and after; the description popup is the
// new-weapon popup at the current level, without the new-weapon popup's ribbon. While it lives it announces the weapons the cards
// grant, closes the popups for the game controller's end-of-stage check and answers taps on
// the book strip.

#include <cstdint>

#include "engine/Component.h"

namespace gv {

class CanvasPopup;
class Image;
class ObjectSizer;
class SpriteAnimation;
class Text;
struct Weapon;

class WeaponGainUIController : public Component {
  public:
    struct Popup {
        CanvasPopup* canvas = nullptr;
        Text* TextName = nullptr;
        Image* ImageCircle = nullptr;
        SpriteAnimation* CircleAnimation = nullptr;
        GameObject* EffectParent = nullptr;
        Text* TextLevel = nullptr;        // new weapon: the level after the gain
        Text* TextLevelBefore = nullptr;  // level-up: before and after
        Text* TextLevelAfter = nullptr;
        Text* TextDescription = nullptr;
        ObjectSizer* Banner = nullptr;  // new weapon: the "New staff!" ribbon, popped in
    };

    Popup CanvasWeaponGain;
    Popup CanvasWeaponReGain;

    // The popups of the current scene, or nullptr.
    static WeaponGainUIController* Find();

    // Finds both popups by name and hooks into the rules (weapon gains, the end-of-stage close)
    // and the weapon manager (book-strip taps).
    void Awake() override;
    void OnDestroy() override;

    void ShowCanvasWeaponGain(Weapon* weapon, int IncreaseWeaponTempValue);
    void ShowCanvasWeaponReGain(Weapon* weapon, int IncreaseWeaponTempValue);
    void ShowCanvasWeaponDesc(Weapon* weapon);
    // Opens the level-up magic choice.
    void ShowCanvasWeaponSelect(int IncreaseWeaponTempValue);
    // Plays the closing animation of both popups.
    void OffCanvasWeapon();

  private:
    void ClearEffects();
    void Fill(Popup& popup, Weapon& weapon);
    uint64_t descListener = 0;
};

}  // namespace gv
