#pragma once
// MainSceneAchievementShow: presents a newly earned stage reward in the reward scene, then
// returns to the main menu.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace gv {

class MainSceneAchievementShow : public Component {
public:
    bool IsOrigin = false;
    // Template paths; entry i - 1 presents the reward of stage index i ("" when none).
    std::vector<std::string> AchievementPrefab;

    void Load(const Fields& fields) override;
    void Awake() override;
    void Start() override;
    void ShowAchievement(int i);
    // The presentation has finished: mark it shown and go back to "Main".
    void AchievementDisplayed();
};

}  // namespace gv
