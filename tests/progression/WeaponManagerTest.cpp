/*
 * Checks the weapon and robe rules against a small test catalogue: what is read from and written
 * to the record, prices and strengths, buying, the run's collected set and the random draw. Tests
 * usually write the record first and then touch the manager, because its creation is what reads
 * the record. After that they change levels or money in memory, call the manager, and compare the
 * result with the live record, the copy on disk or the strip of collected weapons. The draw tests
 * count names over hundreds of draws and use loose lower bounds, so they depend on proportions and
 * not on one sequence. The last test runs on the game's own catalogue instead.
 */
#include <set>

#include "ProgressionFixture.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/headless/RecordingAudio.h"
#include "presentation/SoundManager.h"
#include "progression/WeaponCollection.h"
#include "progression/WeaponManager.h"

namespace gv {
namespace {

class WeaponManagerTest : public test::ProgressionTest {
protected:
    // The manager is created on first use, not in a set-up step. A test can therefore fill
    // Record() beforehand and have the manager pick it up; values written to the record's item
    // entries after the first M(), W() or Strip() come too late for that.
    WeaponManager& M() {
        if (!manager) manager = &MakeWeaponManager();
        return *manager;
    }
    // The name must be in the test catalogue, as the result of FindWeapon is dereferenced
    // directly.
    Weapon& W(const char* name) { return *M().FindWeapon(name); }
    // Collects a weapon as a weapon card does: one run level more, then into the set.
    void Collect(const char* name) {
        // The level goes up before the weapon is equipped, because the strip entry shows a
        // strength worked out from the run level at that moment.
        W(name).TempLevel += 1;
        M().EquipWeapon(&W(name));
    }
    // Creates the parent for the strip entries once and hands it to the manager. Tests that look
    // at entries call this before they equip anything.
    GameObject& Strip() {
        if (!strip) {
            strip = &w->CreateObject("BookCollection");
            M().BookStripParent = strip;
        }
        return *strip;
    }
    // A multiset keeps duplicates, so count(name) is how often that weapon came up in n draws. A
    // null draw is stored as "none", which keeps the total at n and lets a size check notice it.
    std::multiset<std::string> Draws(int n) {
        std::multiset<std::string> names;
        for (int i = 0; i < n; ++i) {
            Weapon* drawn = M().GetRandomWeapon();
            names.insert(drawn ? drawn->ItemName : "none");
        }
        return names;
    }
    WeaponManager* manager = nullptr;
    GameObject* strip = nullptr;
};

TEST_F(WeaponManagerTest, AFreshRecordOwnsTheFirstWeaponAndRobe) {
    // Both flags are set before M() because the manager uses them up while it is created: the test
    // expects them to be false afterwards.
    Record().HasUnlockWeapon = true;
    Record().HasUnlockRobe = true;
    WeaponManager& m = M();
    ASSERT_EQ(m.WeaponList.size(), 6u);
    EXPECT_EQ(m.WeaponList[0].ItemName, "Normal Staff");
    EXPECT_TRUE(m.WeaponList[0].isPurchased);
    EXPECT_TRUE(m.SkinList[0].isPurchased);
    for (size_t i = 1; i < m.WeaponList.size(); ++i) EXPECT_FALSE(m.WeaponList[i].isPurchased);
    for (const Weapon& weapon : m.WeaponList) EXPECT_EQ(weapon.Level, 1);
    for (const Skin& skin : m.SkinList) EXPECT_EQ(skin.Level, 0);
    std::vector<bool> unlocked;
    for (const Weapon& weapon : m.WeaponList) unlocked.push_back(weapon.IsUnlocked);
    // With the flag set, the entries at 1, 2 and 3 are marked as unlocked, while the first weapon,
    // although owned, is not.
    EXPECT_EQ(unlocked, (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_FALSE(Record().HasUnlockWeapon);
    EXPECT_FALSE(Record().HasUnlockRobe);
    EXPECT_EQ(m.GetStartWeapon(), &m.WeaponList[0]);
    EXPECT_EQ(m.GetStartSkin(), &m.SkinList[0]);

    // Saving copies the manager's state to disk, so the checks below read what a later start would
    // load.
    SaveDataManager::SaveData();
    gv::SaveData disk = OnDisk();
    EXPECT_TRUE(disk.Weapons[0].IsPurchased);
    EXPECT_TRUE(disk.Weapons[1].IsUnlocked);
    EXPECT_EQ(disk.Weapons[5].Level, 1);
    EXPECT_TRUE(disk.Skins[0].IsPurchased);
    EXPECT_FALSE(disk.Weapons[6].IsPurchased);  // beyond the catalogue: left as stored
}

TEST_F(WeaponManagerTest, StoredStateLoadsBackButNotTheUnlockMarks) {
    // The record is filled before the manager exists. The unlock mark is stored as true for the
    // third weapon, yet the loaded weapon must have it false, while ownership and level 4 come
    // through.
    Record().Weapons[0] = {true, true, 2};
    Record().Weapons[2] = {true, true, 4};
    Record().Skins[1] = {true, 3};
    Record().EquipedWeaponIndex = 2;
    Record().EquipedSkinIndex = 1;
    WeaponManager& m = M();
    EXPECT_EQ(m.StartWeapon, &W("Staff of regrowth"));
    EXPECT_EQ(m.StartSkin, &m.SkinList[1]);
    EXPECT_EQ(W("Staff of regrowth").Level, 4);
    EXPECT_TRUE(W("Staff of regrowth").isPurchased);
    EXPECT_FALSE(W("Staff of regrowth").IsUnlocked);
    EXPECT_EQ(m.SkinList[1].Level, 3);
    EXPECT_EQ(m.SkinList[2].Level, 0);
}

TEST_F(WeaponManagerTest, EquippedIndexOutsideTheCatalogueFallsBackToTheFirstEntries) {
    // One index lies above the range and one below zero, so both bounds are exercised.
    Record().EquipedWeaponIndex = 42;
    Record().EquipedSkinIndex = -3;
    EXPECT_EQ(M().StartWeapon, &M().WeaponList[0]);
    EXPECT_EQ(M().StartSkin, &M().SkinList[0]);
}

TEST_F(WeaponManagerTest, NormalStaffAloneIsNoSpecialWeapon) {
    Strip();
    M().ResetEquipedWeapons();
    M().ShowEquipedWeapons();
    // The plain staff does sit in EquipedWeapons after a reset, but GetEquipedWeapons leaves it
    // out. Code that counts specials must use the latter or allow for the extra entry.
    EXPECT_EQ(M().EquipedWeapons.size(), 1u);
    EXPECT_TRUE(M().GetEquipedWeapons().empty());
    EXPECT_FALSE(M().IsEquipedFull());
    EXPECT_TRUE(Strip().Children().empty());
    // Drawing the plain staff again neither adds it twice nor shows it.
    M().EquipWeapon(&W("Normal Staff"));
    EXPECT_EQ(M().EquipedWeapons.size(), 1u);
    EXPECT_TRUE(Strip().Children().empty());
}

TEST_F(WeaponManagerTest, RunLevelCountsPermanentLevelsOnlyForTheStartWeapon) {
    Weapon& fire = W("Staff of fire");
    fire.Level = 3;
    fire.TempLevel = 1;
    // Fire is not the start weapon yet, so its permanent level 3 is ignored and only the run level
    // 1 counts. Once it is chosen the result is 3 + 1 = 4.
    EXPECT_EQ(fire.GetWeaponLevel(), 1);
    M().SetStartWeapon(&fire);
    EXPECT_EQ(fire.GetWeaponLevel(), 4);
    EXPECT_EQ(Record().EquipedWeaponIndex, 1);
    // Choosing the start weapon reaches the disk at once, without a separate save call.
    EXPECT_EQ(OnDisk().EquipedWeaponIndex, 1);
}

TEST_F(WeaponManagerTest, EffectStrengthAndItsAlchemyVariant) {
    // fire: 3 + 4 * (0.5 * (extra + level - 1)); alchemy: ceil(1 + 0.3 * (extra + level) * 4)
    struct Case {
        const char* weapon;
        int tempLevel;
        int extra;
        int strength;
    };
    const Case cases[] = {{"Staff of fire", 1, 0, 3},    {"Staff of fire", 1, 1, 5},
                          {"Staff of fire", 4, 0, 9},    {"Staff of fire", 0, 0, 1},
                          {"Staff of alchemy", 1, 0, 3}, {"Staff of alchemy", 2, 0, 4},
                          {"Staff of alchemy", 2, 1, 5}, {"Staff of alchemy", 0, 0, 1}};
    for (const Case& c : cases) {
        // Neither staff is the start weapon here, so the run level alone feeds the formula. Fire
        // at 4 gives 3 + 4 * 0.5 * 3 = 9 and at 0 gives 3 - 2 = 1. Alchemy at 2 with one extra
        // gives 1 + 0.3 * 3 * 4 = 4.6, rounded up to 5.
        W(c.weapon).TempLevel = c.tempLevel;
        EXPECT_EQ(Weapon::GetEffectDamage(W(c.weapon), c.extra), c.strength)
            << c.weapon << " run level " << c.tempLevel << " extra " << c.extra;
    }
    // The last fire case left the run level at 0, so the numbers expected here come from the
    // permanent level: 2 with no extra, 3 with one.
    W("Staff of fire").Level = 2;
    EXPECT_EQ(Weapon::GetListEffectNumber(W("Staff of fire"), 0), 2);
    EXPECT_EQ(Weapon::GetListEffectNumber(W("Staff of fire"), 1), 3);
}

TEST_F(WeaponManagerTest, PricesRoundAsEachCurrencyDemands) {
    // Weapon gold 10 * 1.1^(4L) rounded; fire enchant 2.9 * 1^(4L) rounded down; plain staff
    // enchant 2 * 1.05^(4L) rounded down. Robe: 10 * 1.1^(10L) and 2 * 1.1^(10L), both rounded.
    struct Case {
        int level;
        int weaponGold, fireEnchant, staffEnchant, robeGold, robeEnchant;
    };
    // The last row separates the rounding rules. At level 3 the plain staff's enchant price is 2 *
    // 1.05^12, about 3.59, and drops to 3, while the robe's is 2 * 1.1^30, about 34.9, and becomes
    // 35. Weapon gold at level 1 is 14.64, which rounds to 15.
    const Case cases[] = {
        {0, 10, 2, 2, 10, 2}, {1, 15, 2, 2, 26, 5}, {2, 21, 2, 2, 67, 13}, {3, 31, 2, 3, 174, 35}};
    for (const Case& c : cases) {
        W("Staff of fire").Level = c.level;
        W("Normal Staff").Level = c.level;
        M().SkinList[0].Level = c.level;
        EXPECT_EQ(W("Staff of fire").GetUpgradePrice(), c.weaponGold) << c.level;
        EXPECT_EQ(W("Staff of fire").GetEnchantPrice(), c.fireEnchant) << c.level;
        EXPECT_EQ(W("Normal Staff").GetEnchantPrice(), c.staffEnchant) << c.level;
        EXPECT_EQ(M().SkinList[0].GetUpgradePrice(), c.robeGold) << c.level;
        EXPECT_EQ(M().SkinList[0].GetEnchantPrice(), c.robeEnchant) << c.level;
    }
}

TEST_F(WeaponManagerTest, RobeBonusesRoundUp) {
    Skin& plain = M().SkinList[0];  // health 2 + 0.1 * L * 10, damage 1 + 0.1 * L * 10
    Skin& toxic = M().SkinList[1];  // health 1.5 + ...
    // The upgrade getters give the value one level ahead without changing Level: health at level 0
    // is 2 and at level 1 is 2 + 0.1 * 1 * 10 = 3.
    EXPECT_EQ(plain.GetSkinHealth(), 2);
    EXPECT_EQ(plain.GetSkinUpgradeHealth(), 3);
    EXPECT_EQ(plain.GetSkinDamage(), 1);
    EXPECT_EQ(plain.GetSkinUpgradeDamage(), 2);
    // 1.5 is rounded up to 2, so the toxic robe starts out with the same shown health as the plain
    // one.
    EXPECT_EQ(toxic.GetSkinHealth(), 2);
    toxic.Level = 1;
    EXPECT_EQ(toxic.GetSkinHealth(), 3);
    EXPECT_EQ(toxic.GetSkinDamage(), 1);
}

TEST_F(WeaponManagerTest, UpgradeWithExactlyThePriceLeavesNothing) {
    Weapon& fire = W("Staff of fire");
    // Fire at level 1 costs 15 gold and 2 enchant, so 14 gold is one short. UpgradeWeapon checks
    // the price itself and leaves the level alone when it cannot be paid.
    Record().Gold = 14;
    Record().Enchant = 2;
    EXPECT_FALSE(fire.IsUpgradeable());
    M().UpgradeWeapon(&fire);
    EXPECT_EQ(fire.Level, 1);
    Record().Gold = 15;
    EXPECT_TRUE(fire.IsUpgradeable());
    M().UpgradeWeapon(&fire);
    EXPECT_EQ(fire.Level, 2);
    EXPECT_EQ(Record().Gold, 0);
    EXPECT_EQ(Record().Enchant, 0);
    EXPECT_EQ(OnDisk().Weapons[1].Level, 2);

    Skin& robe = M().SkinList[0];
    Record().Gold = 10;
    // Now the gold is exact and the enchant is one short, which shows that both currencies are
    // checked for robes.
    Record().Enchant = 1;
    M().UpgradeSkin(&robe);
    EXPECT_EQ(robe.Level, 0);
    Record().Enchant = 2;
    // This call can succeed only if the refused one above took none of the 10 gold.
    M().UpgradeSkin(&robe);
    EXPECT_EQ(robe.Level, 1);
    EXPECT_EQ(Record().Gold, 0);
    EXPECT_EQ(OnDisk().Skins[0].Level, 1);
}

TEST_F(WeaponManagerTest, BuyingNeedsTheJewelsAndAnItemForSale) {
    Weapon& darkness = W("Staff of darkness");  // 50 jewels
    Record().Cash = 49;
    M().BuyWeapon(&darkness);
    EXPECT_FALSE(darkness.isPurchased);
    Record().Cash = 50;
    EXPECT_TRUE(darkness.IsBuyable());
    M().BuyWeapon(&darkness);
    EXPECT_TRUE(darkness.isPurchased);
    EXPECT_EQ(Record().Cash, 0);
    EXPECT_TRUE(OnDisk().Weapons[3].IsPurchased);

    // With 100 jewels a price of 0 would be payable, so the refusal must come from the price
    // itself and not from a lack of money. The 70 left afterwards shows that the robe cost 30 and
    // the frost staff nothing.
    Record().Cash = 100;
    M().BuyWeapon(&W("Staff of frost"));  // price 0: a stage reward, not for sale
    EXPECT_FALSE(W("Staff of frost").isPurchased);
    M().BuySkin(&M().SkinList[1]);
    EXPECT_TRUE(M().SkinList[1].isPurchased);
    EXPECT_EQ(Record().Cash, 70);
    M().SetStartSkin(&M().SkinList[1]);
    EXPECT_EQ(OnDisk().EquipedSkinIndex, 1);
}

TEST_F(WeaponManagerTest, CollectingAWeaponTwiceRaisesItsEntryInsteadOfAddingOne) {
    Strip();
    auto& sound = Make<SoundManager>("Sound");
    int changes = 0;
    M().WeaponsChanged.AddListener([&] { ++changes; });
    Weapon* described = nullptr;
    M().WeaponDescRequested.AddListener([&](Weapon* weapon) { described = weapon; });
    // The listeners are already attached, and changes must be 2 after two collects. So this reset
    // on a fresh run is not expected to raise WeaponsChanged.
    M().ResetEquipedWeapons();

    Collect("Staff of fire");
    ASSERT_EQ(M().EquipedWeaponUI.size(), 1u);
    WeaponCollection* entry = M().EquipedWeaponUI[0];
    EXPECT_EQ(entry->WeaponName, "Staff of fire");
    // The entry shows the effect strength, not the run level: 3 at run level 1, then 3 + 4 * 0.5 =
    // 5 at run level 2.
    EXPECT_EQ(entry->TextLevel->text, "3");
    EXPECT_EQ(entry->ImageIcon->sprite, W("Staff of fire").SpriteSpecialWeaponIcon);
    EXPECT_EQ(entry->SpriteAnimation_->sprite, W("Staff of fire").SpriteCircle[0]);
    ASSERT_NE(entry->Particle, nullptr);
    EXPECT_EQ(entry->Particle->Name(), "BookFire1");
    EXPECT_EQ(entry->Particle->GetTransform().localPosition.z, -50);

    // The entry pointer taken above stays in use after this second collect, so the existing entry
    // has to be updated in place rather than replaced.
    Collect("Staff of fire");
    EXPECT_EQ(M().EquipedWeaponUI.size(), 1u);
    EXPECT_EQ(Strip().Children().size(), 1u);
    EXPECT_EQ(entry->TextLevel->text, "5");
    EXPECT_EQ(M().GetEquipedWeapons(), std::vector<Weapon*>{&W("Staff of fire")});
    EXPECT_EQ(changes, 2);

    // Clearing the recording drops whatever the collecting played, so the count below covers the
    // click alone.
    w.audio().Clear();
    EXPECT_TRUE(entry->Button_->Click());
    EXPECT_EQ(described, &W("Staff of fire"));
    EXPECT_EQ(w.audio().Count("SoundPaperShown/"), 1);
    (void)sound;

    // A rebuilt strip shows the same entry; a reset empties it and the run levels.
    Collect("Staff of regrowth");
    M().ShowEquipedWeapons();
    // The frame lets objects removed by the rebuild leave the world before the children are
    // counted. The old entry pointer is not read again after the rebuild.
    w.Frames(1);
    ASSERT_EQ(M().EquipedWeaponUI.size(), 2u);
    EXPECT_EQ(Strip().Children().size(), 2u);
    EXPECT_EQ(M().EquipedWeaponUI[1]->WeaponName, "Staff of regrowth");
    M().ResetEquipedWeapons();
    w.Frames(1);
    EXPECT_TRUE(Strip().Children().empty());
    EXPECT_EQ(W("Staff of fire").TempLevel, 0);
    EXPECT_EQ(M().EquipedWeapons, std::vector<Weapon*>{&W("Normal Staff")});
}

TEST_F(WeaponManagerTest, EffectTemplateFollowsThePermanentLevel) {
    Weapon& fire = W("Staff of fire");
    // The fire staff alternates between two templates: level 3 comes back to the one used at level
    // 1.
    const std::pair<int, const char*> cases[] = {{1, "Effects/Test/BookFire1"},
                                                 {2, "Effects/Test/BookFire2"},
                                                 {3, "Effects/Test/BookFire1"}};
    for (const auto& [level, path] : cases) {
        fire.Level = level;
        EXPECT_EQ(fire.GetParticleBookCollection(), path) << level;
    }
    EXPECT_EQ(fire.GetParticleFire(), "");
}

TEST_F(WeaponManagerTest, WeightedDrawSkipsWeightZeroAndWeaponsNotYetDrawable) {
    int turn = 0;
    // The lambda captures turn by reference, so assigning to turn later changes the turn the
    // manager sees without setting BalanceTurn again.
    M().BalanceTurn = [&] { return turn; };
    std::multiset<std::string> drawn = Draws(600);
    EXPECT_EQ(drawn.count("Normal Staff") + drawn.count("Staff of frost"), 0u);
    EXPECT_EQ(drawn.count("Staff of darkness") + drawn.count("Staff of alchemy"), 0u);
    // With the plain staff, frost, darkness and alchemy ruled out, only fire and regrowth remain
    // of the six weapons, and each must take more than a third of the 600 draws.
    EXPECT_GT(drawn.count("Staff of fire"), 200u);
    EXPECT_GT(drawn.count("Staff of regrowth"), 200u);
    turn = 10;
    EXPECT_GT(Draws(400).count("Staff of alchemy"), 50u);

    for (Weapon& weapon : M().WeaponList) weapon.ProbCulmulation = 0;
    turn = 0;
    drawn = Draws(400);  // all weights 0: any drawable weapon, uniformly
    EXPECT_EQ(drawn.count("Staff of darkness"), 0u);
    // Four weapons are drawable at turn 0, so a uniform draw gives each about 100 of 400. The
    // bound of 50 leaves wide room for chance.
    EXPECT_GT(drawn.count("Staff of frost"), 50u);
    EXPECT_GT(drawn.count("Normal Staff"), 50u);
}

TEST_F(WeaponManagerTest, WithThreeSpecialsEveryDrawLevelsOneOfThem) {
    M().BalanceTurn = [] { return 0; };
    M().ResetEquipedWeapons();
    Collect("Staff of fire");
    Collect("Staff of frost");
    Collect("Staff of darkness");  // not drawable before turn 5
    // The set is full with three specials; the plain staff from the reset does not count towards
    // them.
    EXPECT_TRUE(M().IsEquipedFull());
    std::multiset<std::string> drawn = Draws(300);
    // Darkness is in the set but not yet drawable, so all 300 draws are split between the other
    // two, about 150 each.
    EXPECT_EQ(drawn.count("Staff of fire") + drawn.count("Staff of frost"), 300u);
    EXPECT_GT(drawn.count("Staff of frost"), 100u);  // weight 0 plays no part here

    // None of the three drawable at this turn: still one of them, each about a third.
    W("Staff of fire").SwpanTurnIndex = 20;
    W("Staff of frost").SwpanTurnIndex = 20;
    drawn = Draws(600);
    for (const char* name : {"Staff of fire", "Staff of frost", "Staff of darkness"})
        EXPECT_GT(drawn.count(name), 120u) << name;
    // Comparing the total with the three counts rules out both a fourth weapon and a "none".
    EXPECT_EQ(drawn.size(), drawn.count("Staff of fire") + drawn.count("Staff of frost") +
                                drawn.count("Staff of darkness"));
}

TEST_F(WeaponManagerTest, WithoutAStartWeaponOneIsDrawn) {
    // Clearing the choice makes GetStartWeapon draw one and store it in StartWeapon, so later
    // calls can agree on the same weapon. The weight check shows that the draw follows the
    // weighted rule.
    M().StartWeapon = nullptr;
    Weapon* start = M().GetStartWeapon();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(M().StartWeapon, start);
    EXPECT_GT(start->ProbCulmulation, 0);
}

TEST_F(WeaponManagerTest, ASecondManagerDestroysItself) {
    WeaponManager& first = M();
    GameObject& second = w->CreateObject("WeaponManager2");
    second.AddComponent<WeaponManager>();
    // The first manager must exist before the second is added, as it is the one that stays the
    // instance. The frame gives the destruction time to take effect, and the whole object goes,
    // not just its component.
    w.Frames(1);
    EXPECT_EQ(WeaponManager::Instance(), &first);
    EXPECT_EQ(w->Find("WeaponManager2"), nullptr);
}

// The game's own catalogues: sizes within what the record can store and the names other rules
// look for at the positions they rely on.
TEST(WeaponCatalogueTest, GameCataloguesHoldTheNamedItems) {
    test::TestWorld w(7, test::GameLibrary());
    // The record has to be loaded before the manager is created, since the manager reads it then.
    SaveDataManager::LoadGameData();
    WeaponManager& m = w->CreateObject("WeaponManager").AddComponent<WeaponManager>();
    ASSERT_GE(m.WeaponList.size(), 6u);
    ASSERT_LE(m.WeaponList.size(), 10u);
    ASSERT_GE(m.SkinList.size(), 3u);
    ASSERT_LE(m.SkinList.size(), 7u);
    EXPECT_EQ(m.WeaponList[0].ItemName, "Normal Staff");
    for (const char* name : {"Staff of regrowth", "Staff of darkness"})
        EXPECT_NE(m.FindWeapon(name), nullptr) << name;
    for (const char* name : {"Toxicproof Robe", "Fireproof Robe", "Robe of alchemy"})
        EXPECT_NE(m.FindSkin(name), nullptr) << name;
    // A weight of 0 keeps the plain staff out of the weighted draw; it is the weapon a run begins
    // with.
    EXPECT_EQ(m.WeaponList[0].ProbCulmulation, 0);

    GameObject& strip = w->CreateObject("BookCollection");
    m.BookStripParent = &strip;
    // Does by hand what the fixture's Collect does. The strip parent is set first, since the entry
    // is built under it during EquipWeapon.
    m.FindWeapon("Staff of regrowth")->TempLevel = 1;
    m.EquipWeapon(m.FindWeapon("Staff of regrowth"));
    ASSERT_EQ(strip.Children().size(), 1u);
    EXPECT_NE(strip.Children()[0]->GetComponent<WeaponCollection>(), nullptr);
    EXPECT_EQ(m.EquipedWeaponUI[0]->TextLevel->Owner().Name(), "TextLevel");
}

}  // namespace
}  // namespace gv
