/*
 * Looks up the widgets of one list entry when it wakes and keeps the pointers. It holds no item
 * and binds no button: WeaponUIController writes the texts, pictures and listeners through these
 * pointers each time it draws the entry.
 */
#include "screens/WeaponUI.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenRefs.h"

namespace gv {

GV_REGISTER_COMPONENT(WeaponUI);

void WeaponUI::Awake() {
    GameObject& self = Owner();
    // The button sits on the entry's own object, unlike the others, which are found below it.
    Button_ = GetComponent<Button>();
    ButtonInfo = FindWidget<Button>(self, "ButtonInfo");
    ImageEquiped = self.Find("ImageEquiped");
    ImagePicture = FindWidget<Image>(self, "ImagePicture");
    ImageIcon = FindWidget<Image>(self, "ImageIcon");
    TextTitle = FindWidget<Text>(self, "TextTitle");
    TextDescription = FindWidget<Text>(self, "TextDescription");
    TextEffectNumber = FindWidget<Text>(self, "TextEffectNumber");
    TextUpgradeStep = FindWidget<Text>(self, "TextUpgradeStep");
    TextGoldPrice = FindWidget<Text>(self, "TextGoldPrice");
    TextEnchantPrice = FindWidget<Text>(self, "TextEnchantPrice");
    ButtonUpgrade = FindWidget<Button>(self, "ButtonUpgrade");
    ButtonBuy = FindWidget<Button>(self, "ButtonBuy");
    // The path names the parent too, which ties this text to the buy button.
    TextPrice = FindWidget<Text>(self, "ButtonBuy/TextPrice");
    ImageNotUpgradable = self.Find("ImageNotUpgradable");
    ImageLock = self.Find("ImageLock");
    TextLock = FindWidget<Text>(self, "ImageLock/Text");
    ImageCardBackground = FindWidget<Image>(self, "ImageCardBackground");
}

}  // namespace gv
