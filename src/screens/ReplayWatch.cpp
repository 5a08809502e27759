#include "screens/ReplayWatch.h"

#include <sstream>

#include "app/AutoplayRecording.h"
#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ports.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "integration/IAttributionSdk.h"
#include "persistence/SaveDataManager.h"
#include "persistence/StageHistory.h"
#include "platform/files/OverlayFiles.h"
#include "progression/ChooseCard.h"
#include "progression/ChooseFateManager.h"
#include "progression/Skill.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"
#include "screens/CanvasFader.h"
#include "screens/CanvasGameEnd.h"
#include "screens/CanvasPopup.h"
#include "screens/GameSettings.h"

namespace gv {

GV_REGISTER_COMPONENT(ReplayControls);

namespace {

constexpr const char* kJournalFormat = "gloomvault-journal";
constexpr int kRulesVersion = 1;

bool PanelOpen(CanvasGameEnd* screen) {
    if (!screen) return false;
    auto* popup = screen->GetComponent<CanvasPopup>();
    GameObject* panel = popup ? popup->TargetPanel : &screen->Owner();
    return panel && panel->ActiveInHierarchy();
}

Button* ActiveButton(GameObject& root, const std::string& name) {
    for (Button* b : root.GetComponentsInChildren<Button>(false))
        if (b->Owner().Name() == name && b->interactable) return b;
    return nullptr;
}

// The replay's own objects take pointer events; the board and every screen below do not.
bool UnderControls(World& world, uint64_t id) {
    ReplayControls* controls = world.Instances().Get<ReplayControls>();
    for (GameObject* o = id ? world.FindById(id) : nullptr; o; o = o->Parent())
        if (controls && o == &controls->Owner()) return true;
    return false;
}

}  // namespace

std::optional<ReplayFile> ReplayFile::Read(const std::string& text, std::string& why) {
    std::istringstream in(text);
    std::string line;
    ReplayFile file;
    if (!std::getline(in, line) || (file.header = Json::parse(line, nullptr, false)).is_discarded() ||
        !file.header.is_object() || file.header.value("format", std::string()) != kJournalFormat) {
        why = "This replay cannot be read.";
        return std::nullopt;
    }
    int rules = file.header.value("rules", 0);
    if (rules != kRulesVersion) {
        why = rules < kRulesVersion ? "This replay was made under older rules."
                                    : "This replay was made under newer rules.";
        return std::nullopt;
    }
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        Json entry = Json::parse(line, nullptr, false);
        // A line cut off at the end (a kill mid-write) is left out; one cut in the middle is not.
        if (entry.is_discarded()) {
            if (in.peek() == std::char_traits<char>::eof() && !text.empty() && text.back() != '\n') break;
            why = "This replay is damaged.";
            return std::nullopt;
        }
        file.lines.push_back(std::move(entry));
    }
    return file;
}

ReplayWatch& ReplayWatch::Of(World& world) { return world.Service<ReplayWatch>(); }

void ReplayWatch::Snapshot(World& world) {
    record = SaveDataManager::Data();
    if (SkillManager* skills = SkillManager::Instance()) {
        skillLevels.clear();
        skillCooltimes.clear();
        for (const auto& skill : skills->SkillList) {
            skillLevels.push_back(skill->Level);
            skillCooltimes.push_back(skill->currentCooltime);
        }
        equipedSkills = skills->equipedSkills;
    }
    if (BalanceManager* balance = BalanceManager::Instance()) {
        cluster = balance->StageCluster;
        stage = balance->Stage;
        dungeonGold = balance->DungeonGold;
        dungeonEnchant = balance->DungeonEnchant;
        diedBosses = balance->CurrentDiedBossCount();
        firstDeath = balance->IsFirstDeath;
        continueWeapon = balance->ContinueWeapon;
        watchedRV = balance->IsUserWatchedRV;
    }
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        startWeapon = weapons->StartWeapon;
        startSkin = weapons->StartSkin;
        equipedWeapons = weapons->EquipedWeapons;
    }
    timeScale = world.GetTime().timeScale;
}

void ReplayWatch::Restore(World& world) {
    SaveDataManager::Data() = record;
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->LoadWeaponData();
        weapons->LoadSkinData();
        weapons->StartWeapon = startWeapon;
        weapons->StartSkin = startSkin;
        weapons->EquipedWeapons = equipedWeapons;
    }
    if (SkillManager* skills = SkillManager::Instance()) {
        for (size_t i = 0; i < skills->SkillList.size() && i < skillLevels.size(); ++i) {
            skills->SkillList[i]->Level = skillLevels[i];
            skills->SkillList[i]->currentCooltime = skillCooltimes[i];
        }
        skills->equipedSkills = equipedSkills;
    }
    if (BalanceManager* balance = BalanceManager::Instance()) {
        balance->SetStage(cluster, stage);
        balance->DungeonGold = dungeonGold;
        balance->DungeonEnchant = dungeonEnchant;
        balance->CurrentDiedBossCount(diedBosses);
        balance->IsFirstDeath = firstDeath;
        balance->ContinueWeapon = continueWeapon;
        balance->IsUserWatchedRV = watchedRV;
    }
    world.GetTime().timeScale = timeScale;
}

bool ReplayWatch::Start(World& world, const HistoryEntry& entry, std::string& why) {
    ReplayWatch& watch = Of(world);
    IFiles* files = world.Files();
    if (watch.active || !files) return false;
    std::optional<std::string> text =
        entry.replay.empty() ? std::nullopt
                             : files->Read(std::string(StageHistory::kReplayFolder) + "/" + entry.replay);
    if (!text) {
        why = "This stage's replay is no longer kept.";
        return false;
    }
    watch.replay = ReplayFile::Read(*text, why);
    if (!watch.replay) return false;
    StageCatalog& catalog = StageCatalog::Get();
    StageClusterDefinition* cluster = catalog.Cluster(watch.replay->header.value("cluster", std::string()));
    const StageDefinition* stage = nullptr;
    int index = watch.replay->header.value("stage", 0);
    if (cluster)
        for (const StageDefinition& s : cluster->Stages)
            if (s.StageIndex == index) stage = &s;
    if (!stage) {
        why = "This replay's stage is not in the game any more.";
        watch.replay.reset();
        return false;
    }
    watch.stageName = stage->StageName;
    watch.Snapshot(world);
    watch.active = true;
    // From here on nothing reaches the player's files: the overlay keeps every write in memory.
    // Nor does the replay count as play in the install attribution's events.
    watch.playerFiles = world.ExchangePort<IFiles>(std::make_shared<OverlayFiles>(*files));
    watch.attribution = world.ExchangePort<IAttributionSdk>(nullptr);
    world.SetInputFilter([&world](const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp:
                // Leaving, and walking the overlay's buttons; the board's keys stay off.
                return e.key == Key::Escape || e.key == Key::Backspace || e.key == Key::Back ||
                       e.key == Key::Tab || e.key == Key::Return;
            case InputEvent::Kind::PointerMove:
                return true;
            default:
                return UnderControls(world, e.target);
        }
    });
    world.GetResources().Instantiate(kControlsTemplate);
    if (BalanceManager* balance = BalanceManager::Instance()) {
        balance->SetStage(cluster, stage);
        balance->ContinueWeapon = false;
        balance->IsFirstDeath = true;
    }
    // TODO(journal): restore the stage start (rules stream, run, record) from the header.
    if (CanvasFader* fader = CanvasFader::Find())
        fader->CloseScene([&world] { world.LoadScene("InGame"); });
    else
        world.LoadScene("InGame");
    return true;
}

void ReplayWatch::Finish(World& world) {
    ReplayWatch& watch = Of(world);
    if (!watch.active) return;
    watch.active = false;
    world.SetInputFilter(nullptr);
    world.ExchangePort<IFiles>(std::move(watch.playerFiles));
    world.ExchangePort<IAttributionSdk>(std::move(watch.attribution));
    watch.Restore(world);
    if (ReplayControls* controls = world.Instances().Get<ReplayControls>())
        world.Destroy(&controls->Owner());
    watch.replay.reset();
    // The history counted in memory took in the watched stage; the files on disk did not.
    StageHistory::Of(world) = StageHistory();
    world.LoadScene("Records");
}

// ---- the overlay ----------------------------------------------------------------------------

void ReplayControls::Awake() {
    if (!ClaimSingleInstance(this, true)) return;
    GameObject& self = Owner();
    auto text = [&self](const char* path) {
        GameObject* o = self.Find(path);
        return o ? o->GetComponent<Text>() : nullptr;
    };
    auto bind = [&self](const char* path, std::function<void()> action) {
        GameObject* o = self.Find(path);
        if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->onClick.AddListener(std::move(action));
    };
    textStatus = text("Bar/TextStatus");
    textSpeed = text("Bar/ButtonSpeed/Text");
    textPause = text("Bar/ButtonPause/Text");
    textMessage = text("TextMessage");
    bind("Bar/ButtonPause", [this] { TogglePause(); });
    bind("Bar/ButtonSpeed", [this] { NextSpeed(); });
    bind("Bar/ButtonExit", [this] { Exit(); });
    speed = GameSettings::Current().animationSpeed;
    Redraw();
}

void ReplayControls::TogglePause() {
    paused = !paused;
    GetWorld().GetTime().timeScale = paused ? 0.0f : static_cast<float>(speed);
    Redraw();
}

void ReplayControls::NextSpeed() {
    speed = speed % 3 + 1;
    if (!paused) GetWorld().GetTime().timeScale = static_cast<float>(speed);
    Redraw();
}

void ReplayControls::ShowMessage(const std::string& line) {
    if (!textMessage) return;
    textMessage->text = line;
    textMessage->Owner().SetActive(true);
}

void ReplayControls::Redraw() {
    if (textSpeed) textSpeed->text = std::to_string(speed) + "x";
    if (textPause) textPause->text = paused ? "PLAY" : "PAUSE";
    if (textStatus) {
        GameManager* gm = GameManager::Instance();
        std::string status = finished ? "END" : paused ? "PAUSED" : "REPLAY";
        if (gm) status += " · turn " + std::to_string(gm->turnCount);
        textStatus->text = status;
    }
}

bool ReplayControls::BoardAtRest() const {
    GameManager* gm = GameManager::Instance();
    CardAnimationManager* gate = CardAnimationManager::Instance();
    return gm && gm->CardBehaveDone && !gm->IsCheckGameEnd && !(gate && gate->IsPlayingAnimation());
}

void ReplayControls::Update() {
    World& world = GetWorld();
    bool inGame = world.ActiveScene() == "InGame" && GameManager::Instance();
    for (const char* part : {"ImageBlocker", "Bar"})
        if (GameObject* o = Owner().Find(part)) o->SetActive(inGame);
    if (!inGame) return;
    if (!paused && !finished && differingTurn == 0) {
        sinceLast += world.GetTime().deltaTime;
        while (Step()) {
        }
    }
    Redraw();
}

bool ReplayControls::Step() {
    ReplayWatch& watch = ReplayWatch::Of(GetWorld());
    GameManager* gm = GameManager::Instance();
    if (!watch.Active(GetWorld()) || !gm) return false;
    if (gm->StageOutcome() != GameManager::Outcome::None &&
        (PanelOpen(gm->CanvasGameClear()) || PanelOpen(gm->CanvasGameOver()))) {
        finished = true;
        ShowMessage("End of the replay");
        return false;
    }
    const std::vector<Json>& lines = watch.File().lines;
    if (at >= lines.size()) return false;
    const Json& line = lines[at];
    if (line.contains("hash")) {
        if (!turnPending || !BoardAtRest()) return false;
        turnPending = false;
        ++at;
        if (line["hash"].get<std::string>() != BoardStateHash(GetWorld())) {
            differingTurn = line.value("turn", gm->turnCount);
            ShowMessage("The game no longer plays this replay the same way (turn " +
                        std::to_string(differingTurn) + ")");
        }
        return differingTurn == 0;
    }
    if (line.contains("end")) {
        ++at;
        return true;
    }
    if (sinceLast < kPause) return false;
    bool done = false;
    if (line.contains("move")) {
        if (gm->IsGameStart && BoardAtRest() && !gm->PickingMagic && !gm->IsLossPending) {
            int before = gm->turnCount;
            gm->PlayerMove({line["move"][0].get<int>(), line["move"][1].get<int>()});
            turnPending = !gm->CardBehaveDone || gm->turnCount != before;
            done = true;
        }
    } else if (line.contains("skill")) {
        SkillManager* skills = SkillManager::Instance();
        int k = line["skill"].get<int>();
        if (skills && BoardAtRest() && k >= 0 && k < static_cast<int>(skills->SkillList.size())) {
            skills->SkillList[static_cast<size_t>(k)]->SkillEffect();
            done = true;
        }
    } else if (line.contains("magic")) {
        GameObject* panel = gm->PickingMagic ? GetWorld().Find("CanvasChooseMagic") : nullptr;
        std::vector<Button*> offers = panel ? panel->GetComponentsInChildren<Button>(false) : std::vector<Button*>{};
        size_t i = line["magic"].get<size_t>();
        if (i < offers.size() && offers[i]->interactable) {
            offers[i]->Click();
            done = true;
        }
    } else if (line.contains("fate")) {
        ChooseFateManager* fate = ChooseFateManager::Instance();
        size_t k = line["fate"].get<size_t>();
        if (fate && k < fate->ChooseCards.size()) {
            ChooseCard* card = fate->ChooseCards[k];
            if (card->button && card->button->interactable && card->Owner().ActiveInHierarchy()) {
                card->button->Click();
                done = true;
            }
        }
    } else if (line.contains("revive") || line.contains("giveup")) {
        CanvasGameEnd* revive = gm->CanvasRevive();
        if (PanelOpen(revive)) {
            Button* button = line.contains("revive") ? revive->ButtonNext : ActiveButton(revive->Owner(), "ButtonGiveUp");
            if (button && button->interactable) {
                button->Click();
                done = true;
            }
        }
    } else {
        done = true;  // a line of a kind this game does not act on
    }
    if (!done) return false;
    ++at;
    ++applied;
    sinceLast = 0;
    return false;
}

}  // namespace gv
