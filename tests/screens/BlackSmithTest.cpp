// The blacksmith scene, pressed through its real buttons: buying with jewels through the item
// popup, choosing the start weapon, upgrading at exact prices, the tabs and the popup's states.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "presentation/SoundManager.h"
#include "progression/WeaponManager.h"
#include "screens/MenuScenes.h"
#include "screens/WeaponUIController.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Runs the scene on the game's own catalogue. Tests adjust the record, call Enter(), press buttons
// by path, and run a frame where the screen has to catch up with a changed record.
struct BlackSmith : ::testing::Test {
    test::TestWorld w{7, test::GameLibrary()};
    // The comma expression loads the record before the reference is bound to it, and w is declared
    // above so that the world exists first. Because data is a reference, the tests' writes go
    // straight into the record the screen reads.
    SaveData& data = (SaveDataManager::LoadGameData(), SaveDataManager::Data());
    WeaponManager* weapons = nullptr;

    // Ownership, levels and the start weapon must be in the record before this call, because the
    // manager reads them when it is created. The managers come before the scene that uses them,
    // and the closing frame lets the lists draw once.
    void Enter() {
        w->CreateObject("Sound").AddComponent<SoundManager>();
        weapons = &w->CreateObject("Weapons").AddComponent<WeaponManager>();
        RegisterMenuScenes();
        w->LoadSceneNow("BlackSmith");
        w.Frames(1);
    }
    // Paths start below PanelBlackSmith and must name an object that exists; a missing one is
    // reported with its path.
    GameObject& At(const std::string& path) {
        GameObject* o = w->Find("BlackSmith")->Find("CanvasBlackSmith/PanelBlackSmith/" + path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    Button& ButtonAt(const std::string& path) { return *At(path).GetComponent<Button>(); }
    std::string TextAt(const std::string& path) { return At(path).GetComponent<Text>()->text; }
    // True only if the object and all its parents are active, so anything in a hidden tab or
    // closed popup counts as not shown.
    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
};

TEST_F(BlackSmith, AJewelPricedStaffIsBoughtThroughThePopupAndThenChosen) {
    data.Cash = 119;
    Enter();
    const int storms = weapons->IndexOf(weapons->FindWeapon("Staff of storms"));
    ASSERT_GE(storms, 0);
    // The trailing slash suits the child paths. Where the entry itself is pressed, substr cuts the
    // slash off again.
    const std::string entry = "WeaponList/Weapon" + std::to_string(storms) + "/";
    const int price = weapons->WeaponList[static_cast<size_t>(storms)].PurchasePriceCash;
    EXPECT_TRUE(Shown(entry + "ButtonBuy")) << "shown even when it cannot be paid";
    EXPECT_EQ(TextAt(entry + "ButtonBuy/TextPrice"), std::to_string(price));
    EXPECT_FALSE(ButtonAt(entry + "ButtonBuy").Click());
    EXPECT_FALSE(ButtonAt(entry.substr(0, entry.size() - 1)).Click()) << "not owned: not choosable";

    // Exactly the price, so a successful purchase has to leave 0. The frame lets the button notice
    // the new amount before it is pressed.
    data.Cash = price;
    w.Frames(1);
    // The button in the list only opens the popup; the jewels are spent by the popup's own button,
    // which also closes it.
    ASSERT_TRUE(ButtonAt(entry + "ButtonBuy").Click());
    ASSERT_TRUE(Shown("CanvasInfo"));
    EXPECT_EQ(TextAt("CanvasInfo/Panel/TextName"), "Staff of storms");
    EXPECT_EQ(TextAt("CanvasInfo/Panel/ButtonBuy/TextPrice"), std::to_string(price));
    ASSERT_TRUE(ButtonAt("CanvasInfo/Panel/ButtonBuy").Click());
    EXPECT_EQ(data.Cash, 0);
    EXPECT_TRUE(data.Weapons[static_cast<size_t>(storms)].IsPurchased);
    EXPECT_FALSE(Shown("CanvasInfo"));

    w.Frames(1);
    EXPECT_FALSE(Shown(entry + "ButtonBuy"));
    // The same entry refused the click before the purchase, so ownership alone has made it
    // choosable.
    ASSERT_TRUE(ButtonAt(entry.substr(0, entry.size() - 1)).Click());
    EXPECT_EQ(data.EquipedWeaponIndex, storms);
    w.Frames(1);
    EXPECT_TRUE(Shown(entry + "ImageEquiped"));
    EXPECT_FALSE(Shown("WeaponList/Weapon0/ImageEquiped"));
}

TEST_F(BlackSmith, TheStartWeaponUpgradesAtItsExactPriceOnly) {
    data.Weapons[1].IsPurchased = true;  // the fire staff, which has an effect to strengthen
    data.EquipedWeaponIndex = 1;
    Enter();
    Weapon& fire = weapons->WeaponList[1];
    // The prices and strengths are read from the weapon before the upgrade, so the test keeps
    // working when the catalogue's numbers change. The extra level 1 gives the value the panel
    // previews as next.
    const int gold = fire.GetUpgradePrice(), enchant = fire.GetEnchantPrice();
    const int before = Weapon::GetEffectDamage(fire, 0), next = Weapon::GetEffectDamage(fire, 1);
    data.Gold = gold;
    // The gold is exact and only the enchant is one short, so the refusal can come from nothing
    // but the enchant.
    data.Enchant = enchant - 1;
    w.Frames(1);
    EXPECT_EQ(TextAt("PanelWeapon/TextGoldPrice"), std::to_string(gold));
    EXPECT_EQ(TextAt("PanelWeapon/TextEnchantPrice"), std::to_string(enchant));
    EXPECT_EQ(TextAt("PanelWeapon/TextCurrent"), std::to_string(before));
    EXPECT_EQ(TextAt("PanelWeapon/TextNext"), std::to_string(next));
    EXPECT_FALSE(ButtonAt("PanelWeapon/ButtonUpgrade").Click()) << "one enchant stone short";
    EXPECT_TRUE(Shown("PanelWeapon/ImageNotUpgradable"));
    EXPECT_TRUE(Shown("WeaponList/Weapon1/ImageNotUpgradable"));

    data.Enchant = enchant;
    w.Frames(1);
    ASSERT_TRUE(ButtonAt("PanelWeapon/ButtonUpgrade").Click());
    EXPECT_EQ(data.Gold, 0);
    EXPECT_EQ(data.Enchant, 0);
    EXPECT_EQ(fire.Level, 2);
    EXPECT_EQ(data.Weapons[1].Level, 2);
    // No frame runs between the press and this check, so the upgrade itself has to refresh the
    // panel. The value that was the preview is now the current one.
    EXPECT_EQ(TextAt("PanelWeapon/TextCurrent"), std::to_string(next));

    // The plain staff has no effect to strengthen: its panel offers no upgrade.
    ASSERT_TRUE(ButtonAt("WeaponList/Weapon0").Click());
    // With this much money the refusal cannot be a matter of price.
    data.Gold = data.Enchant = 100000;
    w.Frames(1);
    EXPECT_FALSE(ButtonAt("PanelWeapon/ButtonUpgrade").Click());
    EXPECT_EQ(TextAt("PanelWeapon/TextCurrent"), "");
}

TEST_F(BlackSmith, TheRobeTabAndThePopupsStates) {
    Enter();
    auto tint = [&](const char* tab) { return At(tab).GetComponent<Image>()->color; };
    EXPECT_EQ(tint("TabLeft"), WeaponUIController::kTabOn);
    ASSERT_TRUE(ButtonAt("TabRight").Click());
    // The tabs are checked without a frame in between, so the press itself must switch the tints
    // and the lists.
    EXPECT_EQ(tint("TabLeft"), WeaponUIController::kTabOff);
    EXPECT_EQ(tint("TabRight"), WeaponUIController::kTabOn);
    EXPECT_TRUE(Shown("SkinList"));
    EXPECT_FALSE(Shown("WeaponList"));
    w.Frames(1);
    ASSERT_TRUE(ButtonAt("SkinList/Skin0/ButtonInfo").Click());
    EXPECT_EQ(TextAt("CanvasInfo/Panel/ButtonLocked/Text"), "Owned");
    EXPECT_FALSE(Shown("CanvasInfo/Panel/ImageCircle")) << "robes have no circle";
    ASSERT_TRUE(ButtonAt("CanvasInfo/Panel/ButtonClose").Click());
    // The popup is opened again for another robe without a frame in between, so opening it must
    // replace the "Owned" left from the first one.
    ASSERT_TRUE(ButtonAt("SkinList/Skin1/ButtonInfo").Click());
    EXPECT_EQ(TextAt("CanvasInfo/Panel/ButtonLocked/Text"), "Locked");
    EXPECT_FALSE(Shown("CanvasInfo/Panel/ButtonBuy"));
}

// A new player's lists: a locked item names the stage that brings it, a price shows once (a
// staff or robe for sale shows its jewel price on the buy button alone, one the player has its
// upgrade prices), and no entry repeats its effect number in words.
TEST_F(BlackSmith, LockedItemsSayHowTheyUnlockAndEachPriceShowsOnce) {
    Enter();
    struct Case {
        std::string entry;
        bool lock, buy, upgradePrices;
        std::string lockText;
    };
    // Exactly one of the three flags is true in each row: an entry is either locked, for sale, or
    // owned with its upgrade prices.
    const Case cases[] = {
        {"WeaponList/Weapon0", false, false, true, ""},
        {"WeaponList/Weapon2", true, false, false, "Clear stage 3"},
        {"WeaponList/Weapon5", true, false, false, "Clear stage 13"},
        {"WeaponList/Weapon6", false, true, false, ""},
        {"SkinList/Skin0", false, false, true, ""},
        {"SkinList/Skin2", true, false, false, "Clear stage 8"},
        {"SkinList/Skin3", false, true, false, ""},
    };
    ASSERT_TRUE(ButtonAt("TabRight").Click());  // both lists draw every frame; the robes shown
    w.Frames(1);
    for (const Case& c : cases) {
        std::string at = c.entry + "/";
        // ActiveSelf is used because the weapon list is hidden behind the robe tab here. Shown()
        // would report every weapon entry as inactive, whatever its own state.
        EXPECT_EQ(At(at + "ImageLock").ActiveSelf(), c.lock) << c.entry;
        if (c.lock) {
            EXPECT_EQ(TextAt(at + "ImageLock/Text"), c.lockText) << c.entry;
        }
        EXPECT_EQ(At(at + "ButtonBuy").ActiveSelf(), c.buy) << c.entry;
        EXPECT_EQ(At(at + "TextGoldPrice").ActiveSelf(), c.upgradePrices) << c.entry;
        EXPECT_EQ(At(at + "TextEnchantPrice").ActiveSelf(), c.upgradePrices) << c.entry;
    }
    EXPECT_EQ(TextAt("SkinList/Skin0/TextGoldPrice"),
              std::to_string(weapons->SkinList[0].GetUpgradePrice()));
    EXPECT_EQ(TextAt("SkinList/Skin3/ButtonBuy/TextPrice"),
              std::to_string(weapons->SkinList[3].PurchasePriceCash));
}

TEST_F(BlackSmith, EveryWeaponAndRobeOfTheCataloguesHasItsEntry) {
    Enter();
    ASSERT_TRUE(ButtonAt("TabRight").Click());
    w.Frames(1);
    auto names = [&](const std::string& list, const std::string& entry, size_t count) {
        std::vector<std::string> titles;
        for (size_t i = 0; i < count; ++i)
            titles.push_back(TextAt(list + "/" + entry + std::to_string(i) + "/TextTitle"));
        return titles;
    };
    // The local weapons hides the fixture's member of the same name, which is why the loops below
    // go through this->weapons.
    std::vector<std::string> weapons, robes;
    for (const Weapon& weapon : this->weapons->WeaponList) weapons.push_back(weapon.ItemMidName);
    for (const Skin& robe : this->weapons->SkinList) robes.push_back(robe.ItemMidName);
    // Whole lists are compared, so an entry's number must match the item's position in the
    // catalogue and not just its presence.
    EXPECT_EQ(names("WeaponList", "Weapon", weapons.size()), weapons);
    EXPECT_EQ(names("SkinList", "Skin", robes.size()), robes);
}

}  // namespace
}  // namespace gv
