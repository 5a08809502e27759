/*
 * Shows the template of an earned reward when the scene starts and loads "Main" once it has been
 * displayed. Start passes the stored index to ShowAchievement, and AchievementDisplayed, which
 * Awake registers by name, ends the visit.
 */
#include "screens/MainSceneAchievementShow.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "progression/AchievementDataManager.h"
#include "screens/CanvasFader.h"

namespace gv {

GV_REGISTER_COMPONENT(MainSceneAchievementShow);

void MainSceneAchievementShow::Load(const Fields& f) {
    f.Read("IsOrigin", IsOrigin);
    f.Read("AchievementPrefab", AchievementPrefab);
}

void MainSceneAchievementShow::Awake() {
    RegisterMethod("AchievementDisplayed", [this] { AchievementDisplayed(); });
}

void MainSceneAchievementShow::Start() {
    // Without IsOrigin the component presents nothing by itself but still answers
    // AchievementDisplayed.
    if (IsOrigin) ShowAchievement(AchievementDataManager::Data().AchievementIndexToShow);
}

void MainSceneAchievementShow::ShowAchievement(int i) {
    Log::Debug(std::to_string(i));
    // Stage indexes count from 1: index 3 uses entry 2, while 0, an index past the list or an
    // empty path has nothing to show.
    bool has = i >= 1 && i <= static_cast<int>(AchievementPrefab.size()) &&
               !AchievementPrefab[static_cast<size_t>(i - 1)].empty();
    GameObject* shown = has ? GetWorld().GetResources().Instantiate(AchievementPrefab[static_cast<size_t>(i - 1)])
                            : nullptr;
    if (!shown) {
        Log::Debug("error nothing to show");
        // No presentation will run to report its end, so the reward is marked here and the scene
        // is left at once.
        AchievementDataManager::AchievementDisplayed();
        GetWorld().LoadScene("Main");
        return;
    }
    shown->GetTransform().localPosition = {};
    shown->GetTransform().localEulerAngles = {};
}

void MainSceneAchievementShow::AchievementDisplayed() {
    AchievementDataManager::AchievementDisplayed();
    World& world = GetWorld();
    if (CanvasFader* fader = CanvasFader::Find())
        fader->CloseScene([&world] { world.LoadScene("Main"); });
    else
        world.LoadScene("Main");
}

}  // namespace gv
