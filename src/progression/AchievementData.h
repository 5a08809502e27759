#pragma once
// AchievementData: the stage-reward record kept in "achievementData.json": which stages have
// been cleared, which first clear still waits for its announcement, and which cleared stages
// still wait for their stamp animation. The lists are absent until the first clear is recorded.
// Keys in this order.

#include <optional>
#include <vector>

namespace gv {

struct AchievementData {
    int AchievementIndexToShow = 0;
    std::optional<std::vector<int>> AchievedStage;
    std::optional<std::vector<int>> ShowStamp;
    bool operator==(const AchievementData&) const = default;
};

}  // namespace gv
