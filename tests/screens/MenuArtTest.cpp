// Every weapon, robe and skill of the game's catalogues is drawn with pictures that exist: a name
// turned wrong would leave an empty frame in the blacksmith, the training screen or the popups.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "persistence/SaveDataManager.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"
#include "screens/MenuArt.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

TEST(MenuArt, EveryCatalogueItemShowsExistingPictures) {
    test::TestWorld w{3, test::GameLibrary()};
    SaveDataManager::LoadGameData();
    auto& weapons = w->CreateObject("Weapons").AddComponent<WeaponManager>();
    auto& skills = w->CreateObject("Skills").AddComponent<SkillManager>();
    w.Frames(1);
    const ResourceLibrary& library = *w->GetResources().Library();
    std::vector<std::string> missing;
    auto check = [&](const std::string& item, const std::vector<std::string>& names) {
        if (names.empty()) missing.push_back(item + ": no picture");
        for (const std::string& name : names)
            if (!library.Document("art/" + name)) missing.push_back(item + ": " + name);
    };
    ASSERT_FALSE(weapons.WeaponList.empty());
    for (const Weapon& weapon : weapons.WeaponList) {
        check(weapon.ItemName, WeaponPictures(weapon));
        check(weapon.ItemName, WeaponCircles(weapon));
        // Only the plain staff goes without an effect badge.
        bool plain = weapon.SpecialEffect == EffectKind::Default;
        if (WeaponIcon(weapon).empty() != plain) missing.push_back(weapon.ItemName + ": badge");
        if (!plain) check(weapon.ItemName, {WeaponIcon(weapon)});
    }
    ASSERT_FALSE(weapons.SkinList.empty());
    for (const Skin& skin : weapons.SkinList) check(skin.ItemName, SkinPictures(skin));
    ASSERT_FALSE(skills.SkillList.empty());
    for (const auto& skill : skills.SkillList) check(skill->SkillName, {SkillIcon(*skill)});
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// Robes are told apart by their place in the wardrobe, so two robes never share a look.
TEST(MenuArt, RobesAndSkillsEachHaveTheirOwnLook) {
    test::TestWorld w{3, test::GameLibrary()};
    SaveDataManager::LoadGameData();
    auto& weapons = w->CreateObject("Weapons").AddComponent<WeaponManager>();
    auto& skills = w->CreateObject("Skills").AddComponent<SkillManager>();
    w.Frames(1);
    std::set<std::string> robes, icons;
    for (const Skin& skin : weapons.SkinList) robes.insert(SkinPictures(skin).front());
    for (const auto& skill : skills.SkillList) icons.insert(SkillIcon(*skill));
    EXPECT_EQ(robes.size(), weapons.SkinList.size());
    EXPECT_EQ(icons.size(), skills.SkillList.size());
}

}  // namespace
}  // namespace gv
