// The new-item badges: which record flags light which badge, and their reset.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "persistence/SaveDataManager.h"
#include "screens/UnlockIcon.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// The three switches select which record flags a badge listens to, and the image is enabled when
// at least one selected flag is set. With the weapon and robe switches on, a new robe alone lights
// it, while a new endless stage alone does not.
TEST(UnlockIcon, EachSwitchFollowsItsFlags) {
    struct Case {
        bool weaponSwitch, robeSwitch, infinitySwitch;
        bool weapon, robe, infinity;
        bool shown;
    } cases[] = {
        {true, true, false, false, true, false, true},  // either new weapons or new robes
        {true, true, false, true, false, false, true},
        {true, true, false, false, false, true, false},
        {true, false, false, false, true, false, false},  // the weapon badge ignores robes
        {true, false, false, true, false, false, true},
        {false, true, false, false, true, false, true},
        {false, false, true, false, false, true, true},
        {false, false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        GameObject& badge = w->CreateObject("Badge");
        auto& image = badge.AddComponent<Image>();
        auto& icon = badge.AddComponent<UnlockIcon>();
        icon.IsWeaponUnlockIcon = c.weaponSwitch;
        icon.IsRobeUnlockIcon = c.robeSwitch;
        icon.IsInfinityStageUnlockIcon = c.infinitySwitch;
        // All three flags are written for each row, so nothing carries over from the row before.
        SaveData& data = SaveDataManager::Data();
        data.HasUnlockWeapon = c.weapon;
        data.HasUnlockRobe = c.robe;
        data.HasInfinityStageUnlock = c.infinity;
        // The badge reads the record while the world is stepped, so the image is checked after one
        // frame.
        w.Frames(1);
        EXPECT_EQ(image.Enabled(), c.shown) << c.weaponSwitch << c.robeSwitch << c.infinitySwitch
                                            << " / " << c.weapon << c.robe << c.infinity;
    }
}

TEST(UnlockIcon, ResetsClearTheirFlagAndSave) {
    test::TestWorld w;
    SaveDataManager::LoadGameData();
    auto& icon = w->CreateObject("Badge").AddComponent<UnlockIcon>();
    SaveData& data = SaveDataManager::Data();
    // Every flag starts set, so a reset that cleared more than its own would show: the weapon flag
    // must survive ResetRobeIcon().
    data.HasUnlockWeapon = data.HasUnlockRobe = data.HasInfinityStageUnlock = true;
    data.Gold = 77;  // shows that what is read back is the saved record
    icon.ResetRobeIcon();
    EXPECT_TRUE(data.HasUnlockWeapon);
    EXPECT_FALSE(data.HasUnlockRobe);
    icon.ResetWeaponIcon();
    icon.ResetInfinityIcon();
    // The test never saves by itself. The reload therefore finds the gold and the cleared flags
    // only if the resets wrote the record.
    SaveDataManager::LoadGameData();
    const SaveData& saved = SaveDataManager::Data();
    EXPECT_EQ(saved.Gold, 77);
    EXPECT_FALSE(saved.HasUnlockWeapon || saved.HasUnlockRobe || saved.HasInfinityStageUnlock);
}

}  // namespace
}  // namespace gv
