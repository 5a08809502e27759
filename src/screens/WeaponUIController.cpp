/*
 * Draws the weapon and robe lists, the panels of the two start items and an info popup from the
 * data of WeaponManager. Awake collects the widgets and binds the fixed buttons, Start brings the
 * weapon tab to the front, and Update redraws entries and panels each frame, binding the entries'
 * buttons to their items again. Clicks mostly change the manager's data and leave the display to
 * the next Update. The popup stands outside this cycle: infoWeapon or infoSkin names its item, and
 * DrawInfo runs only when it opens or after a purchase.
 */
#include "screens/WeaponUIController.h"

#include "engine/ComponentFactory.h"
#include "engine/Numbers.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteAnimation.h"
#include "progression/AchievementDataManager.h"
#include "progression/WeaponManager.h"
#include "screens/MenuArt.h"
#include "screens/ScreenRefs.h"
#include "screens/WeaponUI.h"

namespace gv {

GV_REGISTER_COMPONENT(WeaponUIController);

namespace {

// The helpers accept null widgets, so a layout may leave some out without a check at every call.
void Write(Text* text, const std::string& value) {
    if (text) text->text = value;
}

void Usable(Button* button, bool usable) {
    if (button) button->interactable = usable;
}

// Callers run this every frame, so the animation is touched only when its frames differ; resetting
// the index each time would hold it on the first picture. An empty list clears the still picture.
void Frames(Image* image, SpriteAnimation* animation, const std::vector<std::string>& frames) {
    if (image) image->sprite = frames.empty() ? std::string() : frames.front();
    if (animation && animation->sprites != frames) {
        animation->sprites = frames;
        animation->animateIndex = 0;
    }
}

// Keeps the order of the children, which matters: Update pairs the entry at index i with the item
// at index i. Children without a WeaponUI are skipped and take up no index.
std::vector<WeaponUI*> EntriesUnder(GameObject* list) {
    std::vector<WeaponUI*> entries;
    if (list)
        for (GameObject* child : list->Children())
            if (auto* entry = child->GetComponent<WeaponUI>()) entries.push_back(entry);
    return entries;
}

// The tab in front is drawn raised in wood, the one behind in grey and dimmed.
void TintTab(Button* tab, Color color) {
    if (Image* image = tab ? tab->GetComponent<Image>() : nullptr) {
        image->color = color;
        // The colour also selects the sprite by exact comparison, so the raised tab appears only
        // for kTabOn itself, not for a similar shade.
        image->sprite = color == WeaponUIController::kTabOn ? "ui/TabActive" : "ui/Tab";
    }
}

// What the lock of an item says: the stage whose first clear brings it, when one does.
std::string UnlockText(int stage) {
    // Stage 12 gives "Clear stage 12"; zero or a negative number means that no stage brings the
    // item.
    return stage > 0 ? "Clear stage " + std::to_string(stage) : std::string("LOCKED");
}

// Takes the sound as a pointer to a member function, so the check for a missing sound manager is
// written once.
void PlaySound(void (SoundManager::*play)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*play)();
}

}  // namespace

// Listeners are added here because this runs once. The entries' buttons are left to the drawing
// methods, which replace the listener instead of adding one.
void WeaponUIController::Awake() {
    GameObject& self = Owner();
    weaponButtons = EntriesUnder(self.Find("WeaponList"));
    skinButtons = EntriesUnder(self.Find("SkinList"));
    TabLeft = FindWidget<Button>(self, "TabLeft");
    TabRight = FindWidget<Button>(self, "TabRight");
    if (TabLeft) TabLeft->onClick.AddListener([this] { ClickLeftTab(); });
    if (TabRight) TabRight->onClick.AddListener([this] { ClickRightTab(); });

    // The assignment inside the condition is intended: it stores the root and skips the lookups
    // when the panel is missing.
    if ((PanelWeapon.root = self.Find("PanelWeapon"))) {
        GameObject& p = *PanelWeapon.root;
        PanelWeapon.TextName = FindWidget<Text>(p, "TextName");
        PanelWeapon.ImageWeapon = FindWidget<Image>(p, "ImageWeapon");
        PanelWeapon.Animation = FindWidget<SpriteAnimation>(p, "ImageWeapon");
        PanelWeapon.ImageIcon = FindWidget<Image>(p, "ImageIcon");
        PanelWeapon.ImageIcon2 = FindWidget<Image>(p, "ImageIcon2");
        PanelWeapon.Label = FindWidget<Text>(p, "Label");
        PanelWeapon.TextCurrent = FindWidget<Text>(p, "TextCurrent");
        PanelWeapon.TextNext = FindWidget<Text>(p, "TextNext");
        PanelWeapon.TextGoldPrice = FindWidget<Text>(p, "TextGoldPrice");
        PanelWeapon.TextEnchantPrice = FindWidget<Text>(p, "TextEnchantPrice");
        PanelWeapon.ButtonUpgrade = FindWidget<Button>(p, "ButtonUpgrade");
        PanelWeapon.ImageNotUpgradable = p.Find("ImageNotUpgradable");
        if (PanelWeapon.ButtonUpgrade)
            PanelWeapon.ButtonUpgrade->onClick.AddListener([this] { UpgradeWeapon(); });
    }
    if ((PanelSkin.root = self.Find("PanelSkin"))) {
        GameObject& p = *PanelSkin.root;
        PanelSkin.TextName = FindWidget<Text>(p, "TextName");
        PanelSkin.ImageSkin = FindWidget<Image>(p, "ImageSkin");
        PanelSkin.TextDamage = FindWidget<Text>(p, "TextDamage");
        PanelSkin.TextDamageNext = FindWidget<Text>(p, "TextDamageNext");
        PanelSkin.TextHealth = FindWidget<Text>(p, "TextHealth");
        PanelSkin.TextHealthNext = FindWidget<Text>(p, "TextHealthNext");
        PanelSkin.TextGoldPrice = FindWidget<Text>(p, "TextGoldPrice");
        PanelSkin.TextEnchantPrice = FindWidget<Text>(p, "TextEnchantPrice");
        PanelSkin.ButtonUpgrade = FindWidget<Button>(p, "ButtonUpgrade");
        PanelSkin.ImageNotUpgradable = p.Find("ImageNotUpgradable");
        if (PanelSkin.ButtonUpgrade)
            PanelSkin.ButtonUpgrade->onClick.AddListener([this] { UpgradeSkin(); });
    }
    if ((CanvasInfo.root = self.Find("CanvasInfo"))) {
        GameObject& p = *CanvasInfo.root;
        CanvasInfo.ImageCircle = FindNamedWidget<Image>(p, "ImageCircle");
        CanvasInfo.CircleAnimation = FindNamedWidget<SpriteAnimation>(p, "ImageCircle");
        CanvasInfo.ImagePicture = FindNamedWidget<Image>(p, "ImagePicture");
        CanvasInfo.PictureAnimation = FindNamedWidget<SpriteAnimation>(p, "ImagePicture");
        CanvasInfo.TextName = FindNamedWidget<Text>(p, "TextName");
        CanvasInfo.TextEffect = FindNamedWidget<Text>(p, "TextEffect");
        CanvasInfo.ButtonBuy = FindNamedWidget<Button>(p, "ButtonBuy");
        CanvasInfo.TextPrice = FindNamedWidget<Text>(p, "TextPrice");
        CanvasInfo.ButtonLocked = FindNamedWidget<Button>(p, "ButtonLocked");
        // Searched below the locked button, since a name as plain as "Text" would be ambiguous in
        // the whole popup.
        CanvasInfo.TextLocked = CanvasInfo.ButtonLocked
                                    ? FindWidget<Text>(CanvasInfo.ButtonLocked->Owner(), "Text")
                                    : nullptr;
        if (CanvasInfo.ButtonBuy)
            CanvasInfo.ButtonBuy->onClick.AddListener([this] {
                WeaponManager* weapons = WeaponManager::Instance();
                if (!weapons) return;
                // ShowWeaponInfo and ShowSkinInfo each set one pointer and clear the other, so one
                // click buys one item.
                if (infoWeapon) weapons->BuyWeapon(infoWeapon);
                if (infoSkin) weapons->BuySkin(infoSkin);
                DrawInfo();
                // Must follow DrawInfo, which switches the popup on and hides the book effect; the
                // other way round the popup would stay open after the purchase.
                OffInfoCanvas();
            });
        if (Button* close = FindNamedWidget<Button>(p, "ButtonClose"))
            close->onClick.AddListener([this] { OffInfoCanvas(); });
        // The popup starts closed, after its widgets have been found and bound.
        p.SetActive(false);
    }
    ParticlePosition = FindNamed(self, "ParticlePosition");
    PlayerPreview = FindWidget<SpriteAnimation>(self, "PlayerPreview");
}

// Draws once straight away, so the screen does not open with the template's contents. The book
// effect is started here because Update never creates effects; later ones come from OnClickWeapon.
void WeaponUIController::Start() {
    ClickLeftTab();
    Update();
    if (WeaponManager* weapons = WeaponManager::Instance())
        if (Weapon* start = weapons->GetStartWeapon())
            ShowBookEffect(*start, ParticlePosition, {0, 0, 0}, 1);
}

// Reads everything afresh from the manager, so purchases and upgrades appear without any
// notification. With 3 robes and 5 entries, the first three entries are drawn and the last two
// hidden.
void WeaponUIController::Update() {
    WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons) return;
    Skin* startSkin = weapons->GetStartSkin();
    Weapon* startWeapon = weapons->GetStartWeapon();
    for (size_t i = 0; i < skinButtons.size(); ++i) {
        bool has = i < weapons->SkinList.size();
        skinButtons[i]->Owner().SetActive(has);
        if (has)
            DrawSkinEntry(*skinButtons[i], weapons->SkinList[i], static_cast<int>(i),
                          &weapons->SkinList[i] == startSkin);
    }
    for (size_t i = 0; i < weaponButtons.size(); ++i) {
        bool has = i < weapons->WeaponList.size();
        weaponButtons[i]->Owner().SetActive(has);
        if (has)
            DrawWeaponEntry(*weaponButtons[i], weapons->WeaponList[i], static_cast<int>(i),
                            &weapons->WeaponList[i] == startWeapon);
    }
    // Both panels are drawn whichever tab is in front, so a hidden one is already up to date when
    // its tab is clicked.
    if (startSkin) DrawSkinPanel(*startSkin);
    if (startWeapon) DrawWeaponPanel(*startWeapon);
}

// Changes only what is visible. The start weapon and start robe stay as they are, so changing tabs
// never changes the player's equipment.
void WeaponUIController::ClickLeftTab() {
    TintTab(TabLeft, kTabOn);
    TintTab(TabRight, kTabOff);
    SetShown(Owner().Find("WeaponList"), true);
    SetShown(Owner().Find("SkinList"), false);
    SetShown(PanelWeapon.root, true);
    SetShown(PanelSkin.root, false);
}

void WeaponUIController::ClickRightTab() {
    TintTab(TabLeft, kTabOff);
    TintTab(TabRight, kTabOn);
    SetShown(Owner().Find("WeaponList"), false);
    SetShown(Owner().Find("SkinList"), true);
    SetShown(PanelWeapon.root, false);
    SetShown(PanelSkin.root, true);
}

// An entry has three states: owned (choose and upgrade), for sale (buy button with price) and
// locked (lock with its text). Each branch sets the widgets of the other states as well, because
// an entry moves from one state to another while the screen is open. The listeners hold a
// reference to the weapon inside the manager's list, so its elements must stay in place while the
// buttons can be clicked.
void WeaponUIController::DrawWeaponEntry(WeaponUI& entry, Weapon& weapon, int position, bool isStart) {
    bool owned = weapon.isPurchased;
    bool upgradable = weapon.IsUpgradeable();
    Color picture = Color::White();
    if (entry.TextTitle) entry.TextTitle->color = Color::Black();
    if (owned) {
        Usable(entry.Button_, true);
        if (entry.Button_)
            entry.Button_->onClick.SetListener([this, &weapon] { OnClickWeapon(&weapon); });
        SetShownOf(entry.ButtonBuy, false);
        SetShown(entry.ImageNotUpgradable, !upgradable);
        SetShownOf(entry.ButtonUpgrade, true);
        Usable(entry.ButtonUpgrade, upgradable);
        SetShown(entry.ImageLock, false);
    } else {
        // An item the player does not own is drawn fainter, with 0.5 taken off the picture's
        // alpha.
        picture.a -= 0.5f;
        Usable(entry.Button_, false);
        SetShownOf(entry.ButtonUpgrade, false);
        SetShown(entry.ImageNotUpgradable, false);
        // A cash price of zero means that the item cannot be bought, so the lock takes the place
        // of the buy button.
        bool forSale = weapon.PurchasePriceCash != 0;
        SetShownOf(entry.ButtonBuy, forSale);
        SetShown(entry.ImageLock, !forSale);
        if (forSale) {
            Write(entry.TextPrice, std::to_string(weapon.PurchasePriceCash));
            Usable(entry.ButtonBuy, weapon.IsBuyable());
        }
        // The position in the list is the key for the granting stage, so the order of the list
        // must agree with the achievement data.
        Write(entry.TextLock, UnlockText(AchievementDataManager::StageGrantingWeapon(position)));
    }
    SetShown(entry.ImageEquiped, owned && isStart);
    if (entry.ImagePicture) {
        entry.ImagePicture->sprite = WeaponPictures(weapon).front();
        entry.ImagePicture->color = picture;
    }
    Write(entry.TextTitle, weapon.ItemMidName);
    // The effect number has its own place beside the icon; the description does not repeat it.
    Write(entry.TextDescription, weapon.ItemEffect);
    // Icon and number appear together or not at all: the number would mean nothing without the
    // icon beside it.
    bool hasIcon = !WeaponIcon(weapon).empty();
    SetShownOf(entry.ImageIcon, hasIcon);
    SetShownOf(entry.TextEffectNumber, hasIcon);
    if (hasIcon) {
        if (entry.ImageIcon) entry.ImageIcon->sprite = WeaponIcon(weapon);
        Write(entry.TextEffectNumber, std::to_string(Weapon::GetListEffectNumber(weapon, 0)));
    }
    // The step is rounded for display only: an UpgradeDamage of 2.6 is written as "+3".
    Write(entry.TextUpgradeStep, "+" + std::to_string(Num::RoundToInt(weapon.UpgradeDamage)));
    Write(entry.TextGoldPrice, std::to_string(weapon.GetUpgradePrice()));
    Write(entry.TextEnchantPrice, std::to_string(weapon.GetEnchantPrice()));
    // Upgrades are for staffs the player has; a staff still for sale shows its jewel price alone.
    SetShownOf(entry.TextUpgradeStep, owned);
    SetShownOf(entry.TextGoldPrice, owned);
    SetShownOf(entry.TextEnchantPrice, owned);
    // Needs nothing from the controller: the next Update shows the new numbers and prices.
    if (entry.ButtonUpgrade)
        entry.ButtonUpgrade->onClick.SetListener([&weapon] {
            PlaySound(&SoundManager::PlaySoundWeaponUpgrade);
            if (WeaponManager* weapons = WeaponManager::Instance()) weapons->UpgradeWeapon(&weapon);
        });
    // Does not buy yet: it opens the same popup as the info button, and the purchase is made by
    // the popup's own buy button.
    if (entry.ButtonBuy)
        entry.ButtonBuy->onClick.SetListener([this, &weapon] { ShowWeaponInfo(&weapon); });
    if (entry.ButtonInfo)
        entry.ButtonInfo->onClick.SetListener([this, &weapon] { ShowWeaponInfo(&weapon); });
}

// Follows the same three states as DrawWeaponEntry. Robes show no effect icon, effect number or
// upgrade step, so those widgets are switched off in every state. The listeners hold references
// into SkinList under the same condition as for weapons.
void WeaponUIController::DrawSkinEntry(WeaponUI& entry, Skin& skin, int position, bool isStart) {
    bool owned = skin.isPurchased;
    Color picture = Color::White();
    if (entry.TextTitle) entry.TextTitle->color = Color::Black();
    if (owned) {
        Usable(entry.Button_, true);
        if (entry.Button_)
            entry.Button_->onClick.SetListener([this, &skin] { OnClickSkin(&skin); });
        SetShownOf(entry.ButtonBuy, false);
        SetShown(entry.ImageNotUpgradable, !skin.IsUpgradeable());
        SetShownOf(entry.ButtonUpgrade, true);
        Usable(entry.ButtonUpgrade, skin.IsBuyable());
        SetShown(entry.ImageLock, false);
    } else {
        picture.a -= 0.5f;
        Usable(entry.Button_, false);
        SetShownOf(entry.ButtonUpgrade, false);
        SetShown(entry.ImageNotUpgradable, false);
        bool forSale = skin.PurchasePriceCash != 0;
        SetShownOf(entry.ButtonBuy, forSale);
        SetShown(entry.ImageLock, !forSale);
        if (forSale) {
            Write(entry.TextPrice, std::to_string(skin.PurchasePriceCash));
            Usable(entry.ButtonBuy, true);
        }
        // As for weapons, the index in the list selects the stage that grants the robe.
        Write(entry.TextLock, UnlockText(AchievementDataManager::StageGrantingSkin(position)));
    }
    SetShown(entry.ImageEquiped, owned && isStart);
    if (entry.ImagePicture) {
        entry.ImagePicture->sprite = SkinPictures(skin).front();
        entry.ImagePicture->color = picture;
    }
    Write(entry.TextTitle, skin.ItemMidName);
    Write(entry.TextDescription, skin.ItemEffect);
    SetShownOf(entry.ImageIcon, false);
    SetShownOf(entry.TextEffectNumber, false);
    // The jewel price shows once, on the buy button; a robe the player has shows what its next
    // upgrade costs, as a staff does.
    Write(entry.TextGoldPrice, std::to_string(skin.GetUpgradePrice()));
    Write(entry.TextEnchantPrice, std::to_string(skin.GetEnchantPrice()));
    SetShownOf(entry.TextGoldPrice, owned);
    SetShownOf(entry.TextEnchantPrice, owned);
    SetShownOf(entry.TextUpgradeStep, false);
    if (entry.ButtonUpgrade)
        entry.ButtonUpgrade->onClick.SetListener([&skin] {
            PlaySound(&SoundManager::PlaySoundUpgrade);
            if (WeaponManager* weapons = WeaponManager::Instance()) weapons->UpgradeSkin(&skin);
        });
    if (entry.ButtonBuy)
        entry.ButtonBuy->onClick.SetListener([this, &skin] { ShowSkinInfo(&skin); });
    if (entry.ButtonInfo)
        entry.ButtonInfo->onClick.SetListener([this, &skin] { ShowSkinInfo(&skin); });
    // Only the start robe dresses the preview. Comparing the frames first avoids writing them
    // again on every Update, and setting the first sprite directly shows the new robe without
    // waiting for the animation to advance.
    if (isStart && PlayerPreview && PlayerPreview->sprites != SkinPictures(skin)) {
        PlayerPreview->sprites = SkinPictures(skin);
        if (PlayerPreview->image) PlayerPreview->image->sprite = PlayerPreview->sprites.front();
    }
}

// Handles three cases in turn: a weapon without a special icon has no effect to show and gets the
// not-upgradable mark, one not purchased gets its icons but a disabled button, and an owned one
// gets its numbers and prices. The first two return early, so whatever all cases need has to stand
// above them.
void WeaponUIController::DrawWeaponPanel(Weapon& weapon) {
    WeaponPanel& p = PanelWeapon;
    Write(p.TextName, weapon.ItemName);
    Frames(p.ImageWeapon, p.Animation, WeaponPictures(weapon));
    bool hasIcon =
        !weapon.SpriteSpecialWeaponIcon.empty() && weapon.SpriteSpecialWeaponIcon != "None";
    SetShownOf(p.Label, hasIcon);
    SetShownOf(p.ImageIcon, hasIcon);
    SetShownOf(p.ImageIcon2, hasIcon);
    SetShownOf(p.TextCurrent, hasIcon);
    SetShownOf(p.TextNext, hasIcon);
    SetShownOf(p.TextGoldPrice, hasIcon && weapon.isPurchased);
    SetShownOf(p.TextEnchantPrice, hasIcon && weapon.isPurchased);
    if (!hasIcon) {
        Write(p.TextCurrent, "");
        Write(p.TextNext, "");
        Usable(p.ButtonUpgrade, false);
        SetShown(p.ImageNotUpgradable, true);
        return;
    }
    if (p.ImageIcon) p.ImageIcon->sprite = WeaponIcon(weapon);
    if (p.ImageIcon2) p.ImageIcon2->sprite = WeaponIcon(weapon);
    if (!weapon.isPurchased) {
        Usable(p.ButtonUpgrade, false);
        SetShown(p.ImageNotUpgradable, false);
        return;
    }
    // The second argument counts upgrades ahead: 0 gives the present value, 1 the value after the
    // next upgrade.
    Write(p.TextCurrent, std::to_string(Weapon::GetEffectDamage(weapon, 0)));
    Write(p.TextNext, std::to_string(Weapon::GetEffectDamage(weapon, 1)));
    Write(p.TextGoldPrice, std::to_string(weapon.GetUpgradePrice()));
    Write(p.TextEnchantPrice, std::to_string(weapon.GetEnchantPrice()));
    bool upgradable = weapon.IsUpgradeable();
    Usable(p.ButtonUpgrade, upgradable);
    SetShown(p.ImageNotUpgradable, !upgradable);
}

void WeaponUIController::DrawSkinPanel(Skin& skin) {
    SkinPanel& p = PanelSkin;
    Write(p.TextName, skin.ItemName);
    if (p.ImageSkin) p.ImageSkin->sprite = SkinPictures(skin).front();
    // Figures and prices are written for an owned robe only; otherwise the upgrade button is
    // disabled and the method ends.
    if (!skin.isPurchased) {
        Usable(p.ButtonUpgrade, false);
        return;
    }
    Write(p.TextDamage, std::to_string(skin.GetSkinDamage()));
    Write(p.TextDamageNext, std::to_string(skin.GetSkinUpgradeDamage()));
    Write(p.TextHealth, std::to_string(skin.GetSkinHealth()));
    Write(p.TextHealthNext, std::to_string(skin.GetSkinUpgradeHealth()));
    Write(p.TextGoldPrice, std::to_string(skin.GetUpgradePrice()));
    Write(p.TextEnchantPrice, std::to_string(skin.GetEnchantPrice()));
    bool upgradable = skin.IsUpgradeable();
    Usable(p.ButtonUpgrade, upgradable);
    SetShown(p.ImageNotUpgradable, !upgradable);
}

// Makes the weapon the start weapon and swaps the book effect. The old effect has to be cleared
// first, because ShowBookEffect only adds and the books would pile up. The panel is redrawn at
// once instead of on the next Update.
void WeaponUIController::OnClickWeapon(Weapon* weapon) {
    WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons || !weapon) return;
    weapons->SetStartWeapon(weapon);
    ClearEffects(ParticlePosition);
    ShowBookEffect(*weapon, ParticlePosition, {0, 0, 0}, 1);
    DrawWeaponPanel(*weapon);
}

// Stores the choice and nothing more: the next Update marks the entry and redraws the panel and
// the preview.
void WeaponUIController::OnClickSkin(Skin* skin) {
    if (WeaponManager* weapons = WeaponManager::Instance(); weapons && skin)
        weapons->SetStartSkin(skin);
}

// The position is local to the parent, and the scale multiplies the authored one: an effect
// authored at (1, 1, 1) and shown with scale 2 ends at (2, 2, 2). A null parent or an empty effect
// name shows nothing.
void WeaponUIController::ShowBookEffect(Weapon& weapon, GameObject* parent, Vector3 position,
                                        float scale) {
    std::string effect = weapon.GetParticleBookCollection();
    // Effects without authored art are skipped quietly.
    if (!parent || effect.empty() || !GetWorld().GetResources().Has(effect)) return;
    if (GameObject* o = GetWorld().GetResources().Instantiate(effect, parent)) {
        o->GetTransform().localPosition = position;
        o->GetTransform().localScale = o->GetTransform().localScale * scale;
    }
}

// Goes through a copy of the children, as destroying them may change the parent's own list. Each
// is hidden first so that it is gone from view at once. Everything under the parent goes, so the
// parent must hold nothing but effects.
void WeaponUIController::ClearEffects(GameObject* parent) {
    if (!parent) return;
    std::vector<GameObject*> old = parent->Children();
    for (GameObject* child : old) {
        child->SetActive(false);
        GetWorld().Destroy(child);
    }
}

// Clearing infoSkin keeps the popup and its buy button on a single item. The old effect is removed
// first, since the popup can be opened for another weapon without having been closed.
void WeaponUIController::ShowWeaponInfo(Weapon* weapon) {
    infoWeapon = weapon;
    infoSkin = nullptr;
    PlaySound(&SoundManager::PlaySoundPaperShown);
    ClearEffects(CanvasInfo.ImageCircle ? &CanvasInfo.ImageCircle->Owner() : nullptr);
    if (weapon && CanvasInfo.ImageCircle)
        ShowBookEffect(*weapon, &CanvasInfo.ImageCircle->Owner(), {0, 0, 190}, 2);
    DrawInfo();
}

// infoWeapon has to be cleared, because DrawInfo looks at it first and would go on showing the
// last weapon. Robes have no book effect, so none is created.
void WeaponUIController::ShowSkinInfo(Skin* skin) {
    infoSkin = skin;
    infoWeapon = nullptr;
    DrawInfo();
}

// Shows the popup for the current item and picks one of three endings: "Owned", the buy button
// with its price, or "Locked". An item not owned with a price of 300 gets the button with "300";
// with a price of 0 it reads "Locked". Ownership is tested first, so an owned item with a price is
// not offered again.
void WeaponUIController::DrawInfo() {
    InfoPopup& p = CanvasInfo;
    if (!p.root) return;
    p.root->SetActive(true);
    // The book effect of the main screen is hidden while the popup is open; OffInfoCanvas brings
    // it back, so closing has to go through that method.
    SetShown(ParticlePosition, false);
    std::string name, effect;
    int price = 0;
    bool owned = false, buyable = true;
    if (infoWeapon) {
        SetShownOf(p.ImageCircle, true);
        Frames(p.ImageCircle, p.CircleAnimation, WeaponCircles(*infoWeapon));
        Frames(p.ImagePicture, p.PictureAnimation, WeaponPictures(*infoWeapon));
        name = infoWeapon->ItemName;
        effect = infoWeapon->ItemEffect;
        price = infoWeapon->PurchasePriceCash;
        owned = infoWeapon->isPurchased;
    } else if (infoSkin) {
        // Robes have no circle; it is switched off here and on again in the weapon branch, as both
        // share the popup.
        SetShownOf(p.ImageCircle, false);
        Frames(p.ImagePicture, p.PictureAnimation, SkinPictures(*infoSkin));
        name = infoSkin->ItemName;
        effect = infoSkin->ItemEffect;
        price = infoSkin->PurchasePriceCash;
        owned = infoSkin->isPurchased;
        buyable = infoSkin->IsBuyable();
    }
    Write(p.TextName, name);
    Write(p.TextEffect, effect);
    if (owned) {
        SetShownOf(p.ButtonBuy, false);
        SetShownOf(p.ButtonLocked, true);
        Write(p.TextLocked, "Owned");
    } else if (price != 0) {
        SetShownOf(p.ButtonLocked, false);
        SetShownOf(p.ButtonBuy, true);
        Write(p.TextPrice, std::to_string(price));
        Usable(p.ButtonBuy, buyable);
    } else {
        SetShownOf(p.ButtonBuy, false);
        SetShownOf(p.ButtonLocked, true);
        Write(p.TextLocked, "Locked");
    }
}

// Undoes what opening did: hides the popup, removes its book effect and shows the main screen's
// effect again. infoWeapon and infoSkin keep their values, which the next opening overwrites.
void WeaponUIController::OffInfoCanvas() {
    SetShown(CanvasInfo.root, false);
    ClearEffects(CanvasInfo.ImageCircle ? &CanvasInfo.ImageCircle->Owner() : nullptr);
    SetShown(ParticlePosition, true);
}

// Upgrades the start weapon, which is the one the panel shows, and redraws the panel at once so
// the new numbers appear with the click.
void WeaponUIController::UpgradeWeapon() {
    PlaySound(&SoundManager::PlaySoundWeaponUpgrade);
    WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons) return;
    Weapon* start = weapons->GetStartWeapon();
    weapons->UpgradeWeapon(start);
    if (start) DrawWeaponPanel(*start);
}

// The robe counterpart of UpgradeWeapon, with its own sound: it acts on the start robe whatever
// entry was last looked at in the popup.
void WeaponUIController::UpgradeSkin() {
    PlaySound(&SoundManager::PlaySoundUpgrade);
    WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons) return;
    Skin* start = weapons->GetStartSkin();
    weapons->UpgradeSkin(start);
    if (start) DrawSkinPanel(*start);
}

}  // namespace gv
