/*
 * Turns a stage clear into lasting rewards and keeps the record of what was granted. A first clear
 * goes through AchieveStage, which enters the stage in the lists, lets GiveReward set the owned
 * marks and badges, and saves only after both. Announcements and stamps are then consumed one by
 * one, each with a save of its own. The record belongs to the current World, and the load and save
 * functions at the end exchange it with its file as JSON text.
 */
#include "progression/AchievementDataManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/RecordJson.h"
#include "persistence/SaveDataManager.h"
#include "progression/WeaponManager.h"

namespace gv {

namespace {

AchievementDataManager& State() {
    return World::Current().Service<AchievementDataManager>();
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Owned marks go on the catalogue records when the weapon manager runs (the next save copies
// them into the game record); without it, straight into the game record.
void GrantWeapon(int position) {
    // A position outside the manager's list falls through to the game record and is checked
    // against that list's size; one that fits neither is ignored.
    if (WeaponManager* manager = WeaponManager::Instance()) {
        if (position >= 0 && position < static_cast<int>(manager->WeaponList.size())) {
            manager->WeaponList[static_cast<size_t>(position)].isPurchased = true;
            return;
        }
    }
    auto& weapons = SaveDataManager::Data().Weapons;
    if (position >= 0 && position < static_cast<int>(weapons.size()))
        weapons[static_cast<size_t>(position)].IsPurchased = true;
}

void GrantSkin(int position) {
    if (WeaponManager* manager = WeaponManager::Instance()) {
        if (position >= 0 && position < static_cast<int>(manager->SkinList.size())) {
            manager->SkinList[static_cast<size_t>(position)].isPurchased = true;
            return;
        }
    }
    auto& skins = SaveDataManager::Data().Skins;
    if (position >= 0 && position < static_cast<int>(skins.size()))
        skins[static_cast<size_t>(position)].IsPurchased = true;
}

void UnlockInfinity(bool& unlocked) {
    gv::SaveData& record = SaveDataManager::Data();
    // The badge is raised only on the change from locked to unlocked, so this test has to come
    // before the flag is set.
    if (!unlocked) record.HasInfinityStageUnlock = true;
    unlocked = true;
}

}  // namespace

AchievementData& AchievementDataManager::Data() {
    return State().data;
}

void AchievementDataManager::AchieveStage(int i) {
    AchievementData& data = Data();
    if (!data.AchievedStage) data.AchievedStage.emplace();
    if (!data.ShowStamp) data.ShowStamp.emplace();
    // This list is the guard against granting twice: a repeat clear skips the whole block and only
    // saves.
    if (!Contains(*data.AchievedStage, i)) {
        data.AchievementIndexToShow = i;
        data.AchievedStage->push_back(i);
        data.ShowStamp->push_back(i);
        GiveReward(i);
        gv::SaveData& record = SaveDataManager::Data();
        // Progress only moves forward: with ClearStageIndex at 5, a first clear of stage 5 makes
        // it 6, while one of stage 3 leaves it at 5.
        if (i >= record.ClearStageIndex) record.ClearStageIndex = i + 1;
    }
    SaveDataManager::SaveData();
}

namespace {

// The weapons and robes a first clear grants, by stage index (catalogue positions). Weapon 4
// comes with stage 8 and again with stage 13, where only weapon 5 is new.
struct ItemReward {
    int stage;
    std::vector<int> weapons;
    std::vector<int> skins;
};
// Rows stay in rising stage order because FirstStageGranting returns the first match: weapon 4 is
// in the rows for 8 and 13 and gives 8.
const ItemReward kItemRewards[] = {{3, {2}, {1}}, {8, {3, 4}, {2}}, {13, {4, 5}, {}}};

// The first stage whose clear grants the item, 0 for none.
int FirstStageGranting(int position, std::vector<int> ItemReward::*items) {
    for (const ItemReward& reward : kItemRewards)
        if (Contains(reward.*items, position)) return reward.stage;
    return 0;
}

}  // namespace

// Relies on AchieveStage to check for an earlier clear. The table and the switch are independent,
// and stage 8 uses both: weapons 3 and 4, skin 2 and an endless unlock.
void AchievementDataManager::GiveReward(int i) {
    gv::SaveData& record = SaveDataManager::Data();
    for (const ItemReward& reward : kItemRewards) {
        if (reward.stage != i) continue;
        for (int weapon : reward.weapons) GrantWeapon(weapon);
        for (int skin : reward.skins) GrantSkin(skin);
        if (!reward.weapons.empty()) record.HasUnlockWeapon = true;
        if (!reward.skins.empty()) record.HasUnlockRobe = true;
    }
    switch (i) {
        case 8: UnlockInfinity(record.UnlockInfinityStage1); break;
        case 16: UnlockInfinity(record.UnlockInfinityStage2); break;
        case 21: UnlockInfinity(record.UnlockInfinityStage3); break;
        default: break;
    }
}

int AchievementDataManager::StageGrantingWeapon(int position) {
    return FirstStageGranting(position, &ItemReward::weapons);
}

int AchievementDataManager::StageGrantingSkin(int position) {
    return FirstStageGranting(position, &ItemReward::skins);
}

bool AchievementDataManager::CheckShowStamp(int stageNum) {
    AchievementData& data = Data();
    if (!data.ShowStamp) return false;
    // Erasing the entry is what makes the answer true just once; the save keeps the stamp from
    // playing again after a restart.
    auto it = std::find(data.ShowStamp->begin(), data.ShowStamp->end(), stageNum);
    if (it == data.ShowStamp->end()) return false;
    data.ShowStamp->erase(it);
    SaveDataManager::SaveData();
    return true;
}

bool AchievementDataManager::CheckHasAchievementToShow() {
    return Data().AchievementIndexToShow != 0;
}

bool AchievementDataManager::IsEmptyPrefab(int i) {
    // These are the stages with a row in kItemRewards or a case in GiveReward, so a change to
    // either has to be repeated here.
    return !(i == 3 || i == 8 || i == 13 || i == 16 || i == 21);
}

void AchievementDataManager::AchievementDisplayed() {
    Data().AchievementIndexToShow = 0;
    SaveDataManager::SaveData();
}

std::string AchievementDataManager::ToJsonText(const AchievementData& data) {
    OrderedJson j;
    j["AchievementIndexToShow"] = data.AchievementIndexToShow;
    // An absent list is left out rather than written as an empty one, so absence survives a save
    // and a load.
    if (data.AchievedStage) j["AchievedStage"] = *data.AchievedStage;
    if (data.ShowStamp) j["ShowStamp"] = *data.ShowStamp;
    return DumpCompact(j);
}

void AchievementDataManager::LoadAchievementData() {
    AchievementDataManager& state = State();
    state.data = AchievementData{};
    World& world = World::Current();
    IFiles* files = world.Files();
    if (!files) return;
    state.file.LoadJson(
        *files, world.Clock().UtcNow(),
        [&state](const OrderedJson& j) {
            // Filled apart and moved in only after all three keys are read, so the state never
            // holds a half-read record.
            AchievementData loaded;
            ReadKey(j, "AchievementIndexToShow", loaded.AchievementIndexToShow);
            ReadKey(j, "AchievedStage", loaded.AchievedStage);
            ReadKey(j, "ShowStamp", loaded.ShowStamp);
            state.data = std::move(loaded);
        },
        "started an empty stage-reward record");
}

bool AchievementDataManager::SaveAchievementData(bool durable) {
    World* world = World::CurrentOrNull();
    if (!world || !world->Files()) return false;
    AchievementDataManager& state = world->Service<AchievementDataManager>();
    std::string text = ToJsonText(state.data);
    // The comparison is on the text, so an unchanged record costs no write. False is returned for
    // a skipped write and also for one made without a sync.
    if (state.file.Holds(text)) return false;
    state.file.Write(*world->Files(), text, durable);
    return durable;
}

}  // namespace gv
