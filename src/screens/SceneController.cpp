/*
 * Gives buttons and other screens one place to change scenes, ask for advertisements, and revive
 * or end a run. Most scene changes go through ChangeBehindFade, which holds the load back until
 * the fader runs it; advertisements, links and session events are passed on to ScreenHooks. The
 * saved currency and the video cooldown are changed here directly and then saved. While "Main" is
 * active, Update also reads the "InGame" scene ahead in small pieces.
 */
#include "screens/SceneController.h"

#include "board/StageJournalRecorder.h"

#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "persistence/SaveDataManager.h"
#include "presentation/SoundManager.h"
#include "progression/AchievementDataManager.h"
#include "screens/CanvasFader.h"
#include "screens/SceneTemplates.h"
#include "screens/ScreenHooks.h"

namespace gv {

GV_REGISTER_COMPONENT(SceneController);

SceneController* SceneController::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindObjectOfType<SceneController>() : nullptr;
}

void SceneController::Awake() {
    // Bindings look these strings up, so a changed string breaks the data that uses it, while the
    // C++ method behind it can be renamed freely.
    RegisterMethod("MoveSceneMain", [this] { MoveSceneMain(); });
    RegisterMethod("MoveSceneBlackSmith", [this] { MoveSceneBlackSmith(); });
    RegisterMethod("MoveSceneShop", [this] { MoveSceneShop(); });
    RegisterMethod("MoveSceneRecords", [this] { MoveSceneRecords(); });
    RegisterMethod("MoveSceneSkill", [this] { MoveSceneSkill(); });
    RegisterMethod("MoveSceneAchievement", [this] { MoveSceneAchievement(); });
    RegisterMethod("ShowIS", [this] { ShowIS(); });
    RegisterMethod("ShowRewardedVideo", [this] { ShowRewardedVideo(); });
    RegisterMethod("ResetTimer", [this] { ResetTimer(); });
    RegisterMethod("Revive", [this] { Revive(); });
    RegisterMethod("GameOver", [this] { GameOver(); });
    RegisterMethod("PlaySoundClick", [this] { PlaySoundClick(); });
    RegisterMethod("PlaySoundPaperShown", [this] { PlaySoundPaperShown(); });
    RegisterMethod("PlaySoundWeaponUpgrade", [this] { PlaySoundWeaponUpgrade(); });
}

void SceneController::Update() {
    if (stageSceneDone || GetWorld().ActiveScene() != "Main") return;
    // The index advances with every call, and the first false result ends the reading for good. If
    // piece 4 is the first to return false, the frames read 0 and 1, then 2 and 3, then stop after
    // the single call for 4.
    for (int i = 0; i < 2 && !stageSceneDone; ++i)
        stageSceneDone = !ReadSceneAhead(GetWorld(), "InGame", stageSceneRead++);
}

// The action may run after the caller has returned, so callers capture what they need by value,
// and the World by reference, instead of relying on locals.
void SceneController::ChangeBehindFade(std::function<void()> action) {
    if (CanvasFader* fader = CanvasFader::Find())
        fader->CloseScene(std::move(action));
    else
        action();
}

void SceneController::MoveSceneMain() {
    // Cleared at once, before the fade starts, unlike the stage change in MoveSceneInGame, which
    // waits for it.
    if (BalanceManager* balance = BalanceManager::Instance()) balance->ContinueWeapon = false;
    World& world = GetWorld();
    ChangeBehindFade([&world] { world.LoadScene("Main"); });
}

// Both pointers are kept as they are until the fade has closed, so the definitions must live at
// least that long.
void SceneController::MoveSceneInGame(const StageClusterDefinition* stageCluster,
                                      const StageDefinition* stage) {
    World& world = GetWorld();
    // The stage changes only when the scene really changes, after the fade.
    ChangeBehindFade([&world, stageCluster, stage] {
        // The stage has to be set before the load, so that "InGame" starts with the new stage and
        // not the previous one.
        if (BalanceManager* balance = BalanceManager::Instance()) balance->SetStage(stageCluster, stage);
        world.LoadScene("InGame");
    });
}

void SceneController::MoveSceneBlackSmith() {
    World& world = GetWorld();
    ChangeBehindFade([&world] { world.LoadScene("BlackSmith"); });
}

void SceneController::MoveSceneShop() {
    World& world = GetWorld();
    ChangeBehindFade([&world] { world.LoadScene("Shop"); });
}

void SceneController::MoveSceneRecords() {
    World& world = GetWorld();
    ChangeBehindFade([&world] { world.LoadScene("Records"); });
}

void SceneController::MoveSceneSkill() { GetWorld().LoadScene("Skill"); }

void SceneController::MoveSceneAchievement() {
    // A waiting reward whose prefab is empty has nothing to present, so it leads to "Main" too.
    // The choice is made before the fade, and the name is copied into the callback.
    bool present = AchievementDataManager::CheckHasAchievementToShow() &&
                   !AchievementDataManager::IsEmptyPrefab(AchievementDataManager::Data().AchievementIndexToShow);
    std::string scene = present ? "Achievement" : "Main";
    World& world = GetWorld();
    if (CanvasFader* fader = CanvasFader::Find())
        fader->CloseScene([&world, scene] { world.LoadScene(scene); });
    else
        world.LoadScene(scene);
}

void SceneController::ShowIS() {
    BalanceManager* balance = BalanceManager::Instance();
    // The flag is used up by the call it suppresses: after a video the first call only clears it,
    // and the next one shows the advertisement. Without a balance manager nothing is suppressed.
    if (balance && balance->IsUserWatchedRV) {
        balance->IsUserWatchedRV = false;
        return;
    }
    ScreenHooks::Get(GetWorld()).showInterstitial();
}

void SceneController::ShowRewardedVideo() { ScreenHooks::Get(GetWorld()).showRewardedVideoUnit(); }

void SceneController::ShowRewardedVideo2(std::function<void()> action) {
    ScreenHooks::Get(GetWorld()).showRewardedVideo(&Owner(), std::move(action));
}

// Nothing is granted here; the jewels and the cooldown come only when the hook runs the callback.
// obj is held as a plain pointer and must still exist then.
void SceneController::ShowRewardedVideo3(GameObject* obj) {
    World& world = GetWorld();
    ScreenHooks::Get(world).showRewardedVideo(obj, [&world, obj] {
        Log::Debug("RV Reward!!");
        ScreenHooks& hooks = ScreenHooks::Get(world);
        // The jewels are added by one route only: the hook when it is set, otherwise directly, so
        // 12 becomes 62.
        if (hooks.buyCash) {
            hooks.buyCash(50, obj);
        } else {
            SaveDataManager::Data().Cash += 50;
        }
        // Set before saving, so that the cooldown is stored together with a directly added reward.
        SaveDataManager::Data().RVCoolTime = kRewardCoolTime;
        SaveDataManager::SaveData();
    });
}

void SceneController::ResetTimer() {
    // Starts the full cooldown again, however much of the old one was left.
    SaveDataManager::Data().RVCoolTime = kRewardCoolTime;
    SaveDataManager::SaveData();
}

void SceneController::Revive() {
    SaveData& data = SaveDataManager::Data();
    // Exactly 30 is enough and leaves 0; with 29 the call ends here, with nothing charged,
    // recorded, saved or played.
    if (data.Cash < kReviveCost) return;
    data.Cash -= kReviveCost;
    // Recorded only after the payment has gone through, so a refused revive leaves no input in the
    // journal.
    StageJournalRecorder::Input({{"revive", true}});
    // The reduced balance is saved before the session goes on, so the price is already stored when
    // play resumes.
    SaveDataManager::SaveData();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundRebirth();
    ScreenHooks::Get(GetWorld()).sessionRevive();
}

void SceneController::GameOver() {
    // The journal receives the decision before the session is told to end, the same order as in
    // Revive.
    StageJournalRecorder::Input({{"giveup", true}});
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundPlayerDeath();
    ScreenHooks::Get(GetWorld()).sessionGameOver();
}

// Takes no fields and only asks the hooks to load advertisements; it is a separate overload from
// the component's data-driven Load.
void SceneController::Load() { ScreenHooks::Get(GetWorld()).loadAds(); }
void SceneController::RequestIS() { ScreenHooks::Get(GetWorld()).requestInterstitial(); }
void SceneController::RequestRV() { ScreenHooks::Get(GetWorld()).requestRewardedVideo(); }
void SceneController::OpenURL(const std::string& url) { ScreenHooks::Get(GetWorld()).openUrl(url); }
// Does the same as OpenURL; both names lead to one hook.
void SceneController::ANDOpenURL(const std::string& url) { ScreenHooks::Get(GetWorld()).openUrl(url); }

void SceneController::PlaySoundClick() {
    // Sound is optional: in a scene without a sound manager this and the two methods below do
    // nothing.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundClick();
}

void SceneController::PlaySoundPaperShown() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundPaperShown();
}

void SceneController::PlaySoundWeaponUpgrade() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundWeaponUpgrade();
}

}  // namespace gv
