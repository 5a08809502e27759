#pragma once
// WeaponUI: one entry of the blacksmith's weapon or robe list: picture, title, effect, prices, and the buttons to choose, upgrade, buy or read about the item. The blacksmith draws
// it every frame; an entry only shows what it is given.

#include "engine/Component.h"

namespace gv {

class Button;
class Image;
class Text;

class WeaponUI : public Component {
  public:
    Button* Button_ = nullptr;  // the entry itself: choose the item
    Button* ButtonInfo = nullptr;
    GameObject* ImageEquiped = nullptr;
    Image* ImagePicture = nullptr;
    Image* ImageIcon = nullptr;
    Text* TextTitle = nullptr;
    Text* TextDescription = nullptr;
    Text* TextEffectNumber = nullptr;
    Text* TextUpgradeStep = nullptr;
    Text* TextGoldPrice = nullptr;
    Text* TextEnchantPrice = nullptr;
    Button* ButtonUpgrade = nullptr;
    Button* ButtonBuy = nullptr;
    Text* TextPrice = nullptr;
    GameObject* ImageNotUpgradable = nullptr;
    GameObject* ImageLock = nullptr;
    Text* TextLock = nullptr;  // on the lock: how the item unlocks
    Image* ImageCardBackground = nullptr;

    // Finds the entry's widgets by their names.
    void Awake() override;
};

}  // namespace gv
