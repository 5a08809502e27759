/*
 * Prepares game records for autoplayed stages: which weapon and skills to carry, and which
 * upgrades earlier pay would have bought. SpendOnCheapestUpgrades adds the pay to a copy of a
 * record, makes that copy live with ApplyRecord, and then buys through the game's own managers
 * until nothing more can be bought. It works on the shared SaveDataManager data and the manager
 * singletons, so the live state is changed as well as the returned plan.
 */
#include "app/ProgressedRecord.h"

#include <climits>
#include <functional>
#include <map>
#include <string>

#include "persistence/SaveDataManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/Skill.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"

namespace gv {

namespace {

// The stat screen stops selling death resistance past this level.
constexpr int kDeathLevelCap = 6;
// The skills a player takes along, by name: healing, the shield and the blast.
const char* const kSkillsForPlay[] = {"Mending", "Ward", "Arcane Blast"};

// One possible purchase of a round: its price in both currencies, the call that makes it, and the
// kind under which its purchases are counted.
struct Offer {
    int gold = INT_MAX;
    int enchant = 0;
    std::function<void()> buy;
    std::string kind;
};

}  // namespace

void EquipForPlay(SaveData& record, bool withSkills) {
    // The tutorial hands over a staff and makes it the start weapon; a record that owns one but
    // still starts with the plain staff takes the first owned.
    if (record.EquipedWeaponIndex == 0)
        for (size_t i = 1; i < record.Weapons.size(); ++i)
            if (record.Weapons[i].IsPurchased) {
                // The search starts at 1 because index 0 is the plain staff; if no other weapon is
                // owned, the index stays 0.
                record.EquipedWeaponIndex = static_cast<int>(i);
                break;
            }
    SkillManager* skills = SkillManager::Instance();
    if (!skills || !withSkills) return;
    std::vector<int> slots;
    for (const char* name : kSkillsForPlay)
        for (size_t i = 0; i < skills->SkillList.size(); ++i)
            if (skills->SkillList[i]->SkillName == name && skills->SkillList[i]->IsUnlocked)
                slots.push_back(static_cast<int>(i));
    // Fills the unused slots with -1, which ApplyRecord skips. With three slots and Ward still
    // locked, Mending at 4 and Arcane Blast at 2 give 4, 2, -1.
    slots.resize(SkillManager::kSlots, -1);
    record.EquipedSkillIndex = slots;
}

// Makes a record the live one. The data is replaced first, so that the weapon manager loads from
// the new record. Skill levels come separately, matched to SkillList by position; if the lists
// differ in length, the extra entries are left alone.
void ApplyRecord(const SaveData& record, const std::vector<int>& skillLevels) {
    SaveDataManager::Data() = record;
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->LoadRecord();
    }
    if (SkillManager* skills = SkillManager::Instance()) {
        skills->equipedSkills.clear();
        for (int index : record.EquipedSkillIndex)
            if (index >= 0 && index < static_cast<int>(skills->SkillList.size()))
                skills->equipedSkills.push_back(
                    skills->SkillList[static_cast<size_t>(index)].get());
        for (size_t i = 0; i < skillLevels.size() && i < skills->SkillList.size(); ++i)
            skills->SkillList[i]->Level = skillLevels[i];
    }
}

ProgressedPlan SpendOnCheapestUpgrades(const SaveData& base, StagePay pay, int reachedStage) {
    SaveData start = base;
    start.Gold += pay.gold;
    start.Enchant += pay.enchant;
    if (start.ClearStageIndex < reachedStage) start.ClearStageIndex = reachedStage;
    SkillManager* skills = SkillManager::Instance();
    // The levels are read before ApplyRecord and handed straight back to it, so the skills start
    // the spending at the levels they have now.
    std::vector<int> levels;
    if (skills)
        for (const auto& skill : skills->SkillList) levels.push_back(skill->Level);
    ApplyRecord(start, levels);
    // A reference to the live data, not a copy: the purchases below are made there, and the loop
    // reads the remaining gold and enchant through it.
    SaveData& data = SaveDataManager::Data();
    PlayerStatManager* stats = PlayerStatManager::Instance();
    WeaponManager* weapons = WeaponManager::Instance();
    std::map<std::string, int> bought;  // levels bought so far, by kind
    // The offers are rebuilt in each round, because a purchase can change the next price and can
    // bring a level to its cap.
    for (;;) {
        std::vector<Offer> offers;
        if (stats) {
            offers.push_back({stats->GetHealthUpgradeCoinPrice(),
                              stats->GetHealthUpgradeEnchantPrice(),
                              [stats] { stats->UpgradeHealth(); }, "health"});
            offers.push_back({stats->GetSpellDmgUpgradeCoinPrice(),
                              stats->GetSpellDmgUpgradeEnchantPrice(),
                              [stats] { stats->UpgradeSpellDmg(); }, "spell"});
            if (stats->DeathLevel() < kDeathLevelCap)
                offers.push_back({stats->GetDeathUpgradePrice(), 0,
                                  [stats] { stats->UpgradeDeath(); }, "death"});
        }
        if (weapons && weapons->GetStartWeapon()) {
            Weapon* w = weapons->GetStartWeapon();
            offers.push_back({w->GetUpgradePrice(), w->GetEnchantPrice(),
                              [weapons, w] { weapons->UpgradeWeapon(w); }, "weapon"});
        }
        if (weapons && weapons->GetStartSkin()) {
            Skin* s = weapons->GetStartSkin();
            offers.push_back({s->GetUpgradePrice(), s->GetEnchantPrice(),
                              [weapons, s] { weapons->UpgradeSkin(s); }, "robe"});
        }
        // A skill's price grows with its level: at level 2 with an increment of 50 it costs 100
        // gold and no enchant.
        if (skills)
            for (Skill* skill : skills->GetEquipedSkill())
                if (skill->Level < skill->MaxLevel)
                    offers.push_back({skill->Level * skill->UpgradePriceIncrement, 0,
                                      [skill] { skill->UpgradeSkill(); },
                                      "skill " + skill->SkillName});
        // The cheapest affordable offer; of equal prices the kind bought least so far, so that
        // health and spell damage, which cost the same, rise in turn.
        size_t best = offers.size();
        // best == offers.size() means nothing affordable yet. Say health and spell both cost 50:
        // with no purchases health wins as the earlier offer, and if the prices are equal again
        // later, spell wins with 0 bought against 1. Enchant only decides whether an offer is
        // affordable, not which is cheaper.
        for (size_t i = 0; i < offers.size(); ++i) {
            const Offer& offer = offers[i];
            if (offer.gold > data.Gold || offer.enchant > data.Enchant) continue;
            if (best == offers.size() || offer.gold < offers[best].gold ||
                (offer.gold == offers[best].gold && bought[offer.kind] < bought[offers[best].kind]))
                best = i;
        }
        if (best == offers.size()) break;
        int goldBefore = data.Gold, enchantBefore = data.Enchant;
        offers[best].buy();
        ++bought[offers[best].kind];
        // Every offer costs something; one that took nothing would loop for ever.
        if (data.Gold == goldBefore && data.Enchant == enchantBefore) break;
    }
    // Done before data is copied into the plan, so that what the weapon manager saves there is
    // included.
    if (weapons) {
        weapons->SaveWeaponData();
        weapons->SaveSkinData();
    }
    ProgressedPlan plan;
    plan.record = data;
    // Returned beside the record because ApplyRecord needs both to restore this state.
    if (skills)
        for (const auto& skill : skills->SkillList) plan.skillLevels.push_back(skill->Level);
    return plan;
}

}  // namespace gv
