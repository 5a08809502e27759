/*
 * Plays a recorded stage again in the in-game scene, then puts the session back as it was. Start
 * checks the replay, snapshots the session, swaps the World's ports, loads the recorded starting
 * state and points the StageJournalRecorder at the journal. From then on ReplayControls drives the
 * watch: its Update counts game time and Step asks the recorder to apply the next entries. Finish
 * undoes all of it and opens the Records scene. The snapshot must come before the first change,
 * and the recorder must let go of the journal before the journal is destroyed.
 */
#include "screens/ReplayWatch.h"

#include <sstream>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/InGameTutorial.h"
#include "board/StageJournalRecorder.h"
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
#include "persistence/StageJournal.h"
#include "platform/files/OverlayFiles.h"
#include "progression/Skill.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"
#include "screens/CanvasFader.h"
#include "screens/CanvasGameEnd.h"
#include "screens/GameSettings.h"

namespace gv {

GV_REGISTER_COMPONENT(ReplayControls);

namespace {

// The replay's own objects take pointer events; the board and every screen below do not.
bool UnderControls(World& world, uint64_t id) {
    // An event without a target (id 0) belongs to nobody and gives false. Otherwise the walk goes
    // up from the target to the root, so a label inside one of the bar's buttons counts as part of
    // the controls.
    ReplayControls* controls = world.Instances().Get<ReplayControls>();
    for (GameObject* o = id ? world.FindById(id) : nullptr; o; o = o->Parent())
        if (controls && o == &controls->Owner()) return true;
    return false;
}

}  // namespace

std::optional<ParsedJournal> ReadReplay(const std::string& text, std::string& why) {
    // The header's rules first, so a player learns in one line why an old replay does not play.
    Json header = Json::parse(text.substr(0, text.find('\n')), nullptr, false);
    // The parse runs with exceptions off: a damaged first line gives a value that is not an
    // object, skips this check and is left to the full parse below. A text without a line break is
    // tried whole.
    if (header.is_object() && header.contains("rules") && header["rules"].is_number_integer()) {
        int rules = header["rules"].get<int>();
        if (rules != StageJournal::kRulesVersion) {
            why = rules < StageJournal::kRulesVersion ? "This replay was made under older rules."
                                                      : "This replay was made under newer rules.";
            return std::nullopt;
        }
    }
    std::string detail;
    std::optional<ParsedJournal> journal = StageJournal::Parse(text, detail);
    // The player gets one general line; the parser's own detail goes only to the log.
    if (!journal) {
        why = "This replay cannot be read.";
        Log::Warning("A kept replay cannot be read: " + detail);
    }
    return journal;
}

ReplayWatch& ReplayWatch::Of(World& world) { return world.Service<ReplayWatch>(); }

// Copies everything a stage may change while it is played. A manager that does not exist is
// skipped here and again in Restore. Levels and cool times are stored by position in SkillList, so
// the list must keep its order until Restore.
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
    run = StageJournalRecorder::RunState();
    timeScale = world.GetTime().timeScale;
}

// Writes the snapshot back. The record comes first because LoadRecord reads the weapons from it.
void ReplayWatch::Restore(World& world) {
    SaveDataManager::Data() = record;
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->LoadRecord();
        // Set after LoadRecord, so that the equipment chosen before the watch has the last word
        // over what the record gives.
        weapons->StartWeapon = startWeapon;
        weapons->StartSkin = startSkin;
        weapons->EquipedWeapons = equipedWeapons;
    }
    if (SkillManager* skills = SkillManager::Instance()) {
        // Both lists were filled in the same loop and have the same length, so the bound on
        // skillLevels covers skillCooltimes too.
        for (size_t i = 0; i < skills->SkillList.size() && i < skillLevels.size(); ++i) {
            skills->SkillList[i]->Level = skillLevels[i];
            skills->SkillList[i]->currentCooltime = skillCooltimes[i];
        }
        skills->equipedSkills = equipedSkills;
    }
    if (BalanceManager* balance = BalanceManager::Instance()) {
        // The stage goes in before the counters and flags, so whatever SetStage does to them is
        // overwritten by the saved values.
        balance->SetStage(cluster, stage);
        balance->DungeonGold = dungeonGold;
        balance->DungeonEnchant = dungeonEnchant;
        balance->CurrentDiedBossCount(diedBosses);
        balance->IsFirstDeath = firstDeath;
        balance->ContinueWeapon = continueWeapon;
        balance->IsUserWatchedRV = watchedRV;
    }
    StageJournalRecorder::RestoreRunState(run);
    // Also lifts a pause: leaving while paused would otherwise keep the time scale at 0 on the
    // Records screen.
    world.GetTime().timeScale = timeScale;
}

// Every check that can refuse the replay comes before Snapshot, so a false return has changed
// neither the session nor the ports. Keep new checks above that point.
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
    std::optional<ParsedJournal> journal = ReadReplay(*text, why);
    if (!journal) return false;
    StageClusterDefinition* cluster = StageCatalog::Get().Cluster(journal->header.cluster);
    const StageDefinition* stage = nullptr;
    // A cluster the catalog does not know leaves stage null, which is refused below together with
    // an unknown stage index.
    if (cluster)
        for (const StageDefinition& s : cluster->Stages)
            if (s.StageIndex == journal->header.stage) stage = &s;
    SaveData startRecord;
    try {
        startRecord = SaveDataManager::FromJsonText(journal->header.record);
    } catch (const std::exception& e) {
        // A record that does not read is treated like a missing stage: clearing the pointer sends
        // it through the same refusal.
        stage = nullptr;
        Log::Warning(std::string("A kept replay's record does not read: ") + e.what());
    }
    if (!stage) {
        why = "This replay's stage cannot be played any more.";
        return false;
    }
    watch.journal = std::move(journal);
    watch.stageName = stage->StageName;
    // Has to run while the session is still the player's own; the lines below start to replace it.
    watch.Snapshot(world);
    watch.active = true;
    // From here on nothing reaches the player's files: the overlay keeps every write in memory.
    // Nor does the replay count as play in the install attribution's events.
    watch.playerFiles = world.ExchangePort<IFiles>(std::make_shared<OverlayFiles>(*files));
    // The previous port is kept in the watch, as the files are, until Finish hands it back.
    watch.attribution = world.ExchangePort<IAttributionSdk>(nullptr);
    // True lets an event through. Pointer moves always pass, while the remaining kinds of event
    // pass only when their target lies under the replay's controls.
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
    // The stage as it started: its record and run, and (when its scene loads) the rules stream.
    // The staffs and robes are read again from that record: the player may have equipped others
    // since (the guided stage equips the staff it gives).
    SaveDataManager::Data() = startRecord;
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->LoadRecord();
    StageJournalRecorder::RestoreRunState(watch.journal->header.run);
    if (BalanceManager* balance = BalanceManager::Instance()) balance->SetStage(cluster, stage);
    StageJournalRecorder& recorder = StageJournalRecorder::Of(world);
    // The recorder gets a pointer into the watch's own journal, so that journal must be neither
    // moved nor reset while the replay is set. The position and failure fields are cleared with
    // it, because an earlier watch may have left them filled.
    recorder.replay = &*watch.journal;
    recorder.replayAt = 0;
    recorder.replayFailed = false;
    recorder.replayWhy.clear();
    // The scene change comes last, with or without a fader, so the in-game scene opens on the
    // state prepared above.
    if (CanvasFader* fader = CanvasFader::Find())
        fader->CloseScene([&world] { world.LoadScene("InGame"); });
    else
        world.LoadScene("InGame");
    return true;
}

// Undoes Start. The flag drops first, so a second call returns at once and Step applies nothing
// more.
void ReplayWatch::Finish(World& world) {
    ReplayWatch& watch = Of(world);
    if (!watch.active) return;
    watch.active = false;
    // The stage being left is the replay's: it is neither kept nor counted as given up.
    StageJournalRecorder& recorder = StageJournalRecorder::Of(world);
    // Cleared before the journal it points into is reset below.
    recorder.replay = nullptr;
    recorder.recording = false;
    world.SetInputFilter(nullptr);
    // The player's files return before the Records scene loads, so that scene reads the real
    // history. The overlay handed back by the exchange is not kept.
    world.ExchangePort<IFiles>(std::move(watch.playerFiles));
    world.ExchangePort<IAttributionSdk>(std::move(watch.attribution));
    watch.Restore(world);
    // The controls outlive scene changes, so loading the Records scene would not remove them.
    if (ReplayControls* controls = world.Instances().Get<ReplayControls>())
        world.Destroy(&controls->Owner());
    watch.journal.reset();
    // The history counted in memory took in the watched stage; the files on disk did not.
    StageHistory::Of(world) = StageHistory();
    world.LoadScene("Records");
}

// ---- the overlay ----------------------------------------------------------------------------

void ReplayControls::Awake() {
    // A second instance stops here, before it binds any button.
    if (!ClaimSingleInstance(this, true)) return;
    GameObject& self = Owner();
    // A missing widget gives null, which is why each text is tested before it is written to.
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
    textMessage = text("PanelMessage/TextMessage");
    bind("Bar/ButtonPause", [this] { TogglePause(); });
    bind("Bar/ButtonSpeed", [this] { NextSpeed(); });
    bind("Bar/ButtonExit", [this] { Exit(); });
    speed = GameSettings::Current().animationSpeed;
    Redraw();
}

// Resuming applies the current speed, which NextSpeed may have changed during the pause.
void ReplayControls::TogglePause() {
    paused = !paused;
    GetWorld().GetTime().timeScale = paused ? 0.0f : static_cast<float>(speed);
    Redraw();
}

void ReplayControls::NextSpeed() {
    // Cycles 1, 2, 3 and back to 1: from 3, 3 % 3 + 1 is 1. While paused only the label changes,
    // since writing the time scale would set the game running again.
    speed = speed % 3 + 1;
    if (!paused) GetWorld().GetTime().timeScale = static_cast<float>(speed);
    Redraw();
}

void ReplayControls::ShowMessage(const std::string& line) {
    if (!textMessage) return;
    textMessage->text = line;
    // The panel around the text is what gets shown, so the text must stay its direct child.
    if (GameObject* panel = textMessage->Owner().Parent()) panel->SetActive(true);
}

void ReplayControls::Redraw() {
    if (textSpeed) textSpeed->text = std::to_string(speed) + "x";
    if (textPause) textPause->text = paused ? "PLAY" : "PAUSE";
    if (textStatus) {
        GameManager* gm = GameManager::Instance();
        // The end outranks a pause. A watch paused on turn 4 reads "PAUSED · turn 4", and without
        // a GameManager the turn is left out.
        std::string status = finished ? "END" : paused ? "PAUSED" : "REPLAY";
        if (gm) status += " · turn " + std::to_string(gm->turnCount);
        textStatus->text = status;
    }
}

// Shows the bar and the input cover only in the in-game scene, then advances the replay. Feeding
// stops while paused, and for good after the end or the first difference.
void ReplayControls::Update() {
    World& world = GetWorld();
    bool inGame = world.ActiveScene() == "InGame" && GameManager::Instance();
    for (const char* part : {"ImageBlocker", "Bar"})
        if (GameObject* o = Owner().Find(part)) o->SetActive(inGame);
    if (!inGame) {
        // The next in-game scene brings its own stage line, so the hiding must be done again
        // there.
        stageLineHidden = false;
        return;
    }
    // The bar takes the stage line's place at the top, clear of the skills at the bottom.
    if (!stageLineHidden)
        if (GameObject* stageLine = world.Find("TextStageInfo")) {
            stageLine->SetActive(false);
            // Set only once the line was found; until then the search is repeated each frame.
            stageLineHidden = true;
        }
    if (!paused && !finished && differingTurn == 0) {
        // Game time, so the speed sets the pace: the 0.6 seconds of kPause last about 0.2 real
        // seconds at 3x.
        sinceLast += world.GetTime().deltaTime;
        Step();
    }
    Redraw();
}

void ReplayControls::LateUpdate() {
    // The guide teaches a player at the board: a watcher has no board to play, and its panels
    // would lie under the bar and over the cards.
    InGameTutorial* guide = InGameTutorial::Instance();
    if (!guide) return;
    // Nothing is remembered between frames, because the guide may open another panel on a later
    // turn.
    for (std::vector<GameObject*>* parts : {&guide->PanelObject, &guide->StartObject})
        for (GameObject* part : *parts)
            if (part && part->ActiveSelf()) part->SetActive(false);
    if (guide->FingerObejct && guide->FingerObejct->ActiveSelf())
        guide->FingerObejct->SetActive(false);
}

// Looks for a difference first, then for the end, and only then feeds an input, so nothing is
// applied to a board already known to differ.
void ReplayControls::Step() {
    World& world = GetWorld();
    GameManager* gm = GameManager::Instance();
    if (!ReplayWatch::Active(world) || !gm) return;
    StageJournalRecorder& recorder = StageJournalRecorder::Of(world);
    if (recorder.replayFailed) {
        // The board-hash check: these rules do not play the recording as it was played.
        differingTurn = std::max(1, gm->turnCount);
        Log::Warning("A watched replay went its own way: " + recorder.replayWhy);
        ShowMessage("The game no longer plays this replay the same way (turn " +
                    std::to_string(differingTurn) + ")");
        return;
    }
    // An outcome alone is not enough: the watch counts as finished only when one of the end
    // screens is up.
    if (gm->StageOutcome() != GameManager::Outcome::None &&
        (CanvasGameEnd::Shown(gm->CanvasGameClear()) || CanvasGameEnd::Shown(gm->CanvasGameOver()))) {
        // The stage's own end screen says how it ended; the bar says the replay is over.
        finished = true;
        return;
    }
    if (sinceLast < kPause || !recorder.replay) return;
    const std::vector<Json>& entries = recorder.replay->entries;
    // One call may consume several entries or none. If it moves from 4 to 6 and only entry 4 is an
    // input, applied grows by one and the pause starts over. If no input was consumed, sinceLast
    // keeps its value and the next frame tries again without waiting.
    size_t before = recorder.replayAt;
    recorder.ApplyNext(world);
    for (size_t i = before; i < recorder.replayAt && i < entries.size(); ++i)
        if (StageJournal::IsInput(entries[i])) {
            ++applied;
            sinceLast = 0;
        }
    return;
}

}  // namespace gv
