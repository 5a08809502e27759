#pragma once
// AchievementDataManager: grants the permanent rewards of first stage clears (weapons, robes,
// the endless stage groups) exactly once per record, lights the new-item badges, and tells the
// scene flow and the stage selection what is left to announce and to stamp. Class-wide: its
// record is per World, kept in "achievementData.json" and saved with every save of the game
// record.

#include <string>

#include "persistence/RecordFile.h"
#include "progression/AchievementData.h"

namespace gv {

class AchievementDataManager {
public:
    static constexpr const char* kFileName = "achievementData.json";

    // The stage-reward record of the current World.
    static AchievementData& Data();

    // Records a clear of stage i; the first clear grants its reward and raises ClearStageIndex.
    static void AchieveStage(int i);
    // Grants the reward of stage i (weapon and robe numbers are catalogue positions).
    static void GiveReward(int i);
    // The stage index whose first clear grants the weapon (or robe) at that catalogue position;
    // 0 when no clear grants it.
    static int StageGrantingWeapon(int position);
    static int StageGrantingSkin(int position);
    // True once for each newly cleared stage: removes it from ShowStamp and saves.
    static bool CheckShowStamp(int stageNum);
    static bool CheckHasAchievementToShow();
    // False for the stages that have a reward announcement (3, 8, 13, 16, 21).
    static bool IsEmptyPrefab(int i);
    // The announcement has been shown: clears AchievementIndexToShow and saves.
    static void AchievementDisplayed();

    // Reads the file; absent, empty or damaged gives an empty record (a damaged one is kept
    // aside).
    static void LoadAchievementData();
    // Writes the file unless it already holds these bytes; returns whether it wrote with a sync.
    static bool SaveAchievementData(bool durable = false);

    static std::string ToJsonText(const AchievementData& data);

    // Per-World state behind the static operations.
    AchievementData data;
    RecordFile file{kFileName};
};

}  // namespace gv
