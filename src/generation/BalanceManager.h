#pragma once
// BalanceManager: knows which cluster and stage are played, carries the state of a run of
// consecutive stages (its gold and enchant stones, whether its weapons carry over, whether its
// one revive is left, how many bosses have appeared) and computes monster strength and trap and
// explosion damage from the stage and the difficulty turn. Every frame it counts the rewarded-
// video cool-down down and saves the game record.

#include <string>

#include "engine/Component.h"

namespace gv {

struct CardDefinition;
struct StageClusterDefinition;
struct StageDefinition;

class BalanceManager : public Component {
  public:
    static BalanceManager* Instance();

    const StageDefinition* Stage = nullptr;
    const StageClusterDefinition* StageCluster = nullptr;
    int DungeonGold = 0;
    int DungeonEnchant = 0;
    bool IsFirstDeath = true;
    bool ContinueWeapon = false;
    bool IsUserWatchedRV = false;

    void Awake() override;
    void Update() override;
    // Going away stamps and saves the record and syncs it to disk; coming back takes the time
    // spent away off the video cool-down.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void SetStage(const StageClusterDefinition* stageCluster, const StageDefinition* stage);
    // "k/n": the stage's place in its cluster and the cluster's size.
    std::string GetCurrentStageInfo() const;
    bool CheckHasNextStage() const;
    const StageDefinition* GetNextStage() const;
    bool CheckHassMoreBoss() const;
    const CardDefinition* GetNextBossCard() const;
    int CurrentDiedBossCount() const { return currentDiedBossCount; }
    void CurrentDiedBossCount(int v) { currentDiedBossCount = v; }
    // Stage start: clears the run unless it continues; the boss count always.
    void Reset();
    int GetMonsterHealth(float initial, float c) const;
    int GetMonsterAttack(float initial, float c) const;
    int GetExplosionDamage();
    int GetTrapDamage();

  private:
    int PositionInCluster() const;
    int currentDiedBossCount = 0;
};

}  // namespace gv
