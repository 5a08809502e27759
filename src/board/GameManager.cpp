/*
 * Sets up the stage controller and keeps its per-frame work going. Awake claims the single
 * instance, finds the scene's texts, images and camera and picks the mini boss's look; Start fills
 * the first texts; Update then drives the journal, the camera shake and the developer aids.
 * References that were not found stay null, so code using them checks first. Earnings take two
 * paths: the temp counters, matched in the balance manager's dungeon totals, and the player's
 * record, which is saved at each change.
 */
#include "board/GameManager.h"
#include "board/StageJournalRecorder.h"

#include <cstdio>

#include "board/CardAnimationManager.h"
#include "board/GameWiring.h"
#include "engine/Animator.h"
#include "engine/ComponentFactory.h"
#include "engine/Settings.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/StageDefinition.h"
#include "persistence/SaveDataManager.h"

namespace gv {

GV_REGISTER_COMPONENT(GameManager);

namespace {

// The mini boss's growth constants per look; looks beyond these keep them unset.
struct MiniBossLook {
    float healthInitial, healthC, weaponInitial, weaponC;
};
// Indexed by SpriteMiniBossIndex, so the row order must follow the order of the looks.
constexpr MiniBossLook kMiniBossLooks[] = {
    {15.5f, 0.62f, 2.5f, 0.1f},
    {14.5f, 0.58f, 3.0f, 0.12f},
    {18.5f, 0.74f, 2.25f, 0.09f},
};

}  // namespace

GameManager* GameManager::Instance() {
    return InstanceOf<GameManager>();
}

void GameManager::Load(const Fields& f) {
    f.Read("PlayAnimation", PlayAnimation);
    f.Read("ShowAnimationCompleted", ShowAnimationCompleted);
    f.Read("ArrowArriveTime", ArrowArriveTime);
    f.Read("PrefabArrow", PrefabArrow);
    f.Read("shakeAmount", shakeAmount);
    f.Read("decreaseFactor", decreaseFactor);
    f.Read("MiniBossLookCount", MiniBossLookCount);
}

// Looks everything up by name, so renaming an object in the scene silently leaves its reference
// null.
void GameManager::FindSceneReferences() {
    GameObject& self = Owner();
    // The controller's own children win over objects of the same name elsewhere in the scene.
    auto object = [&](const std::string& name) -> GameObject* {
        if (GameObject* own = self.Find(name)) return own;
        return GetWorld().Find(name);
    };
    auto text = [&](const std::string& name) -> Text* {
        GameObject* o = object(name);
        return o ? o->GetComponent<Text>() : nullptr;
    };
    auto image = [&](const std::string& name) -> Image* {
        GameObject* o = object(name);
        return o ? o->GetComponent<Image>() : nullptr;
    };
    TextBalanceTurn = text("TextBalanceTurn");
    textCurrentTurnCount = text("textCurrentTurnCount");
    textMaxTurnCount = text("textMaxTurnCount");
    TextStageInfo = text("TextStageInfo");
    TextFPS = text("TextFPS");
    TextMovable = text("TextMovable");
    if (GameObject* o = object("TextAnimator")) TextAnimator = o->GetComponent<Animator>();
    ImageTurnCountDanger = image("ImageTurnCountDanger");
    for (size_t i = 0; i < ImagesDanger.size(); ++i)
        ImagesDanger[i] = image("ImagesDanger/" + std::to_string(i));
    Camera = object("Main Camera");
    ImageBackgroundRed = object("ImageBackgroundRed");
    // The card description is searched among the controller's children alone, with no fallback to
    // the whole scene.
    CanvasCardDesc = self.Find("CanvasCardDesc");
    CanvasCardDescPanel = self.Find("CanvasCardDesc/CanvasCardDescPanel");
    ImageCard = self.Find("CanvasCardDesc/CanvasCardDescPanel/ImageCard");
    auto descText = [&](const char* path) -> Text* {
        GameObject* o = self.Find(path);
        return o ? o->GetComponent<Text>() : nullptr;
    };
    TextCardName = descText("CanvasCardDesc/CanvasCardDescPanel/TextCardName");
    TextCardDesc = descText("CanvasCardDesc/CanvasCardDescPanel/TextCardDesc");
}

// A refused duplicate returns before it wires, binds or registers anything.
void GameManager::Awake() {
    // Each in-game scene brings its own controller; a second live one goes away.
    if (!ClaimSingleInstance(this, false)) return;
    InstallGameWiring(GetWorld());
    FindSceneReferences();
    BindSessionHooks();
    // Read before the developer texts are switched on or off; without the setting they stay
    // hidden.
    developerKeys = Settings::Of(GetWorld()).GetInt("developerKeys", 0) != 0;
    // The frame rate and the animation counters are for whoever works on the game.
    for (Text* developerText : {TextFPS, TextMovable})
        if (developerText) developerText->Owner().SetActive(developerKeys);
    RegisterMethod("MakePlayerBossCard", [this] { MakePlayerBossCard(); });
    RegisterMethod("CheckTutorial", [this] { CheckTutorial(); });
    RegisterMethod("BossDied", [this] { BossDied(); });
    // A count of zero or less is treated as one look, which keeps the range from being empty.
    int looks = MiniBossLookCount > 0 ? MiniBossLookCount : 1;
    // The look affects the mini boss's strength, so it is drawn from the rules generator. The
    // camera shake uses the cosmetic one and so leaves this generator alone.
    SpriteMiniBossIndex = GetWorld().RulesRandom().Range(0, looks);
    // Guards the table, which has three rows while the scene may configure more looks.
    if (SpriteMiniBossIndex < 3) {
        const MiniBossLook& look = kMiniBossLooks[SpriteMiniBossIndex];
        MiniBossHealthInitial = look.healthInitial;
        MiniBossHealthC = look.healthC;
        MiniBossWeaponInitial = look.weaponInitial;
        MiniBossWeaponC = look.weaponC;
    }
    // The resting place of the camera, taken before the first shake moves it.
    if (Camera) originalPos = Camera->GetTransform().localPosition;
}

// The danger pictures start fully transparent but keep their colour, as only the alpha is changed.
void GameManager::Start() {
    for (Image* picture : ImagesDanger)
        if (picture) picture->color.a = 0;
    if (TextStageInfo) {
        BalanceManager* balance = BalanceManager::Instance();
        const StageDefinition* stage = CurrentStage();
        TextStageInfo->text = (stage ? stage->StageName : std::string()) + " " +
                              (balance ? balance->GetCurrentStageInfo() : std::string());
    }
    SetTextTurnCount();
}

void GameManager::OnDestroy() {
    ReleaseBingoBracket();
    StageJournalRecorder::SceneLeft();
}

void GameManager::Update() {
    StageJournalRecorder::Frame();
    ShakeStep();
    if (developerKeys) {
        DrawDeveloperTexts();
        DeveloperKeys();
    }
}

void GameManager::DrawDeveloperTexts() {
    if (auto* gate = CardAnimationManager::Instance(); gate && TextMovable)
        TextMovable->text = std::to_string(gate->GetAnimationStarted()) + "/" +
                            std::to_string(gate->GetAnimationEnded());
    if (TextFPS) {
        // Unscaled time shows the real frame rate at any game speed: a frame of 0.02 s reads
        // "FPS:50", and a zero step reads "FPS:00" instead of dividing by zero.
        float dt = GetWorld().GetTime().unscaledDeltaTime;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "FPS:%02.0f", dt > 0 ? 1.0f / dt : 0.0f);
        TextFPS->text = buffer;
    }
}

void GameManager::ShakeStep() {
    if (!Camera) return;
    Transform& transform = Camera->GetTransform();
    if (shakeDuration > 0) {
        // Each offset starts from the resting place, not from the last position, so the shake
        // cannot drift.
        transform.localPosition =
            originalPos + GetWorld().CosmeticRandom().InsideUnitSphere() * shakeAmount;
        // The factor sets how fast a shake runs out: a duration of 0.5 with a factor of 2 lasts
        // 0.25 s of game time.
        shakeDuration -= GetWorld().GetTime().deltaTime * decreaseFactor;
    } else {
        shakeDuration = 0;
        // Written every frame without a shake, so moving the camera for good means changing
        // originalPos as well.
        transform.localPosition = originalPos;
    }
}

void GameManager::DeveloperKeys() {
    const Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(Key::R)) ResetRestart();
    if (input.GetKeyDown(Key::D)) Restart();
    if (input.GetKeyDown(Key::P)) GameWin();
    if (input.GetKeyDown(Key::O)) CheckRevive();
    if (input.GetKeyDown(Key::A)) {
        Log::Debug("A");
        FadeDanger(0);
    }
    if (input.GetKeyDown(Key::B)) {
        Log::Debug("B");
        FadeDanger(1);
    }
}

// The stage's count and the dungeon's total move together. Nothing reaches the player's record
// here; that is IncreasePlayerGold's part.
void GameManager::IncreaseTempGold(int i) {
    tempGold += i;
    if (BalanceManager* balance = BalanceManager::Instance()) balance->DungeonGold += i;
}

void GameManager::IncreaseTempEnchant(int i) {
    tempEnchant += i;
    if (BalanceManager* balance = BalanceManager::Instance()) balance->DungeonEnchant += i;
}

// Both sums take the same value, so a negative one would lower the accumulated gold too, not just
// what the player holds.
void GameManager::IncreasePlayerGold(int value) {
    SaveData& data = SaveDataManager::Data();
    data.AccumulateGold += value;
    data.Gold += value;
    SaveDataManager::SaveData();
}

// Enchant stones have no accumulated sum beside them; the record is saved at once, as with gold.
void GameManager::IncreasePlayerEnchant(int value) {
    SaveDataManager::Data().Enchant += value;
    SaveDataManager::SaveData();
}

}  // namespace gv
