/*
 * Keeps the stage in play and its cluster, and derives from them the place in the cluster, the
 * next stage and boss, and the strength of monsters, explosions and traps. SetStage supplies both
 * pointers, and the queries fall back to zero, null or stage 1 while they are null. The frame,
 * pause and quit hooks also keep the cooldown and the save data up to date.
 */
#include "generation/BalanceManager.h"

#include <algorithm>

#include "board/GameManager.h"
#include "board/RulesHooks.h"
#include "board/StageJournalRecorder.h"
#include "engine/ComponentFactory.h"
#include "engine/Numbers.h"
#include "engine/World.h"
#include "generation/StageClusterDefinition.h"
#include "persistence/SaveDataManager.h"

namespace gv {

GV_REGISTER_COMPONENT(BalanceManager);

BalanceManager* BalanceManager::Instance() {
    return InstanceOf<BalanceManager>();
}

void BalanceManager::Awake() {
    ClaimSingleInstance(this, true);
}

void BalanceManager::Update() {
    SaveDataManager::Data().RVCoolTime -= GetWorld().GetTime().deltaTime;
    SaveDataManager::StampAndSave();
}

void BalanceManager::OnApplicationPause(bool paused) {
    if (!paused) {
        SaveDataManager::CalcaulateCoolTime();
        return;
    }
    // The stamp comes before the save so that the written data carries it; on resume the cooldown
    // is worked out anew.
    SaveDataManager::StampLastTime();
    SaveDataManager::SaveNow();
    SaveDataManager::FlushToDisk();
}

void BalanceManager::OnApplicationQuit() {
    StageJournalRecorder::Quitting();
    SaveDataManager::StampLastTime();
    SaveDataManager::SaveNow();
    SaveDataManager::FlushToDisk();
}

void BalanceManager::SetStage(const StageClusterDefinition* stageCluster,
                              const StageDefinition* stage) {
    StageCluster = stageCluster;
    Stage = stage;
}

int BalanceManager::PositionInCluster() const {
    if (!Stage || !StageCluster || StageCluster->Stages.empty()) return 0;
    // Relies on StageIndex rising by one along the cluster: with a first index of 11, stage 13
    // gives 2, shown as "3/5" in a cluster of five.
    return Stage->StageIndex - StageCluster->Stages.front().StageIndex;
}

std::string BalanceManager::GetCurrentStageInfo() const {
    int n = StageCluster ? static_cast<int>(StageCluster->Stages.size()) : 0;
    return std::to_string(PositionInCluster() + 1) + "/" + std::to_string(n);
}

bool BalanceManager::CheckHasNextStage() const {
    if (!Stage || !StageCluster) return false;
    return PositionInCluster() + 1 < static_cast<int>(StageCluster->Stages.size());
}

const StageDefinition* BalanceManager::GetNextStage() const {
    if (!CheckHasNextStage()) return nullptr;
    return &StageCluster->Stages[static_cast<size_t>(PositionInCluster() + 1)];
}

bool BalanceManager::CheckHassMoreBoss() const {
    return Stage && currentDiedBossCount < static_cast<int>(Stage->BossCards.size());
}

const CardDefinition* BalanceManager::GetNextBossCard() const {
    if (!CheckHassMoreBoss()) return nullptr;
    // The count of dead bosses doubles as the index of the next: after one death, BossCards[1]
    // follows.
    return &Stage->BossCards[static_cast<size_t>(currentDiedBossCount)];
}

void BalanceManager::Reset() {
    // A continued run keeps weapons, temporary stats, gold and enchant; the boss count restarts
    // either way.
    if (!ContinueWeapon) {
        RulesHooks& hooks = RulesHooks::Get();
        if (hooks.resetEquipedWeapons) hooks.resetEquipedWeapons();
        if (hooks.resetTempStat) hooks.resetTempStat();
        DungeonGold = 0;
        DungeonEnchant = 0;
    }
    currentDiedBossCount = 0;
}

int BalanceManager::GetMonsterHealth(float initial, float c) const {
    GameManager* gm = GameManager::Instance();
    float t = static_cast<float>(gm ? gm->GetBalanceTurn() : 0);
    float h = Stage ? Stage->Handicap : 0.0f;
    // Handicap is a percentage off the growth, not off initial: turn 20, c 0.5, handicap 20 and
    // initial 10 give 8 + 10 = 18.
    float x = ((t * c) * (100.0f - h)) / 100.0f + initial;
    return Num::RoundToInt(x);
}

int BalanceManager::GetMonsterAttack(float initial, float c) const {
    return GetMonsterHealth(initial, c);
}

int BalanceManager::GetExplosionDamage() {
    float s = static_cast<float>(Stage ? Stage->StageIndex : 1);
    float r = GetWorld().RulesRandom().Range(0.5f * s, 3.0f * s);
    // At stage 1 the draw can be as low as 0.5, which would truncate to 0 without the floor of 1.
    return Num::TruncToInt(std::max(r, 1.0f));
}

int BalanceManager::GetTrapDamage() {
    float r = GetWorld().RulesRandom().Range(1.0f, 3.0f);
    // Truncation follows the multiplication, so a draw of 2.6 at stage 4 deals 10, not 8.
    return Num::TruncToInt(r * static_cast<float>(Stage ? Stage->StageIndex : 1));
}

}  // namespace gv
