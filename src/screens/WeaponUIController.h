#pragma once
// WeaponUIController: the blacksmith. Two lists (weapons and robes, entry i showing catalogue
// entry i), a panel for the start weapon and one for the start robe with their upgrades, and
// the item popup that describes an item and sells it for jewels. Every frame it redraws from
// the current state, so prices and buttons follow the purse at once. The rules live in the
// weapon manager; this screen only shows its numbers and calls it.

#include <vector>

#include "engine/Component.h"

namespace gv {

class Button;
class Image;
class SpriteAnimation;
class Text;
class WeaponUI;
struct Skin;
struct Weapon;

class WeaponUIController : public Component {
  public:
    static constexpr Color kTabOn{1, 1, 1, 1};
    static constexpr Color kTabOff{0.3396226f, 0.3396226f, 0.3396226f, 1};

    struct WeaponPanel {
        GameObject* root = nullptr;
        Text* TextName = nullptr;
        Image* ImageWeapon = nullptr;
        SpriteAnimation* Animation = nullptr;
        Image* ImageIcon = nullptr;
        Image* ImageIcon2 = nullptr;
        Text* Label = nullptr;
        Text* TextCurrent = nullptr;
        Text* TextNext = nullptr;
        Text* TextGoldPrice = nullptr;
        Text* TextEnchantPrice = nullptr;
        Button* ButtonUpgrade = nullptr;
        GameObject* ImageNotUpgradable = nullptr;
    };
    struct SkinPanel {
        GameObject* root = nullptr;
        Text* TextName = nullptr;
        Image* ImageSkin = nullptr;
        Text* TextDamage = nullptr;
        Text* TextDamageNext = nullptr;
        Text* TextHealth = nullptr;
        Text* TextHealthNext = nullptr;
        Text* TextGoldPrice = nullptr;
        Text* TextEnchantPrice = nullptr;
        Button* ButtonUpgrade = nullptr;
        GameObject* ImageNotUpgradable = nullptr;
    };
    struct InfoPopup {
        GameObject* root = nullptr;
        Image* ImageCircle = nullptr;
        SpriteAnimation* CircleAnimation = nullptr;
        Image* ImagePicture = nullptr;
        SpriteAnimation* PictureAnimation = nullptr;
        Text* TextName = nullptr;
        Text* TextEffect = nullptr;
        Button* ButtonBuy = nullptr;
        Text* TextPrice = nullptr;
        Button* ButtonLocked = nullptr;
        Text* TextLocked = nullptr;
    };

    std::vector<WeaponUI*> weaponButtons;
    std::vector<WeaponUI*> skinButtons;
    Button* TabLeft = nullptr;
    Button* TabRight = nullptr;
    WeaponPanel PanelWeapon;
    SkinPanel PanelSkin;
    InfoPopup CanvasInfo;
    GameObject* ParticlePosition = nullptr;
    SpriteAnimation* PlayerPreview = nullptr;

    // Finds the lists ("WeaponList", "SkinList"), tabs, panels, popup and effect point by name.
    void Awake() override;
    // Shows the weapon tab and the start weapon's book effect.
    void Start() override;
    void Update() override;

    // The weapon tab (left) or the robe tab (right) in front.
    void ClickLeftTab();
    void ClickRightTab();
    void OnClickWeapon(Weapon* weapon);
    void OnClickSkin(Skin* skin);
    void ShowWeaponInfo(Weapon* weapon);
    void ShowSkinInfo(Skin* skin);
    void OffInfoCanvas();
    // Upgrades the start weapon / robe.
    void UpgradeWeapon();
    void UpgradeSkin();

  private:
    // position: the item's place in its catalogue, which tells a locked item how it unlocks.
    void DrawWeaponEntry(WeaponUI& entry, Weapon& weapon, int position, bool isStart);
    void DrawSkinEntry(WeaponUI& entry, Skin& skin, int position, bool isStart);
    void DrawWeaponPanel(Weapon& weapon);
    void DrawSkinPanel(Skin& skin);
    void ShowBookEffect(Weapon& weapon, GameObject* parent, Vector3 position, float scale);
    void ClearEffects(GameObject* parent);
    void DrawInfo();
    Weapon* infoWeapon = nullptr;
    Skin* infoSkin = nullptr;
};

}  // namespace gv
