#pragma once
// SceneController: the stateless switchboard of a scene. Buttons are bound to its operations;
// they change scenes behind the fade, ask for advertisements and run the paid revive.

#include <cstddef>
#include <functional>

#include "engine/Component.h"

namespace gv {

struct StageClusterDefinition;
struct StageDefinition;

class SceneController : public Component {
public:
    static constexpr int kReviveCost = 30;
    static constexpr float kRewardCoolTime = 600;

    // The controller of the current scene, or nullptr.
    static SceneController* Find();

    // Makes the operations without arguments reachable by name, for buttons bound in data.
    void Awake() override;
    // The data-driven Load(fields) stays reachable beside the scene's own Load().
    using Component::Load;
    // On the menu, reads the stage's scene ahead, two pieces a frame: building it read, checked
    // and compiled all of it in the frame the menu faded out to it.
    void Update() override;

    void MoveSceneMain();
    // Fades, then hands the stage to the balance manager and loads "InGame".
    void MoveSceneInGame(const StageClusterDefinition* stageCluster, const StageDefinition* stage);
    void MoveSceneBlackSmith();
    void MoveSceneShop();
    // Fades, then loads "Records" (the player's history).
    void MoveSceneRecords();
    // Loads "Skill" at once, without a fade.
    void MoveSceneSkill();
    // The reward scene when a reward waits to be presented, else "Main".
    void MoveSceneAchievement();

    // Shows an interstitial unless a video was just watched (that skips exactly one).
    void ShowIS();
    void ShowRewardedVideo();
    void ShowRewardedVideo2(std::function<void()> action);
    // The free-jewel video: 50 jewels flown from obj, then the 600 s cooldown.
    void ShowRewardedVideo3(GameObject* obj);
    void ResetTimer();
    // The paid revive: 30 jewels.
    void Revive();
    void GameOver();
    void Load();
    void RequestIS();
    void RequestRV();
    void OpenURL(const std::string& url);
    void ANDOpenURL(const std::string& url);
    void PlaySoundClick();
    void PlaySoundPaperShown();
    void PlaySoundWeaponUpgrade();

private:
    size_t stageSceneRead = 0;  // pieces of the stage's scene read ahead
    bool stageSceneDone = false;
    // Fades and then runs action, or runs it at once when the scene has no fader.
    void ChangeBehindFade(std::function<void()> action);
};

}  // namespace gv
