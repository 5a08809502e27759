#include "app/Autoplay.h"

#include <algorithm>
#include <functional>
#include <ostream>

#include "app/AutoplayPlayer.h"
#include "app/AutoplayReport.h"
#include "app/ProgressedRecord.h"
#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/StageJournalRecorder.h"
#include "board/StageRecords.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "persistence/SaveDataManager.h"
#include "progression/ChooseCard.h"
#include "progression/ChooseFateManager.h"
#include "progression/SkillManager.h"
#include "screens/CanvasGameEnd.h"
#include "screens/SceneTemplates.h"

namespace gv {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A record past the tutorial owns the staff the tutorial hands over; one made for measuring,
// which skipped the tutorial, takes its first offer.
void GiveTutorialStaff(SaveData& record) {
    if (!record.IsClearTutorial || record.Weapons.size() < 2) return;
    for (size_t i = 1; i < record.Weapons.size(); ++i)
        if (record.Weapons[i].IsPurchased) return;
    record.Weapons[1].IsPurchased = true;
}

// A stage the autoplay can enter, in book order.
struct StageEntry {
    std::string clusterName;
    StageClusterDefinition* cluster = nullptr;
    const StageDefinition* stage = nullptr;
};

std::vector<StageEntry> StagesInRange(World& world, int first, int last, bool endless = false) {
    std::vector<StageEntry> found;
    const ResourceLibrary* library = world.GetResources().Library();
    if (!library) return found;
    StageCatalog& catalog = StageCatalog::Get();
    for (const std::string& path : library->PathsUnder("StageClusters/")) {
        StageClusterDefinition* cluster = catalog.Cluster(path);
        if (!cluster || cluster->IsInfiniteStage != endless) continue;
        for (const StageDefinition& stage : cluster->Stages)
            if (stage.StageIndex >= first && stage.StageIndex <= last)
                found.push_back({path.substr(path.find('/') + 1), cluster, &stage});
    }
    std::stable_sort(found.begin(), found.end(), [](const StageEntry& a, const StageEntry& b) {
        return a.stage->StageIndex < b.stage->StageIndex;
    });
    return found;
}

// The session runner: loads each stage's scene, steps its frames, lets the player (or the
// recording) act on them, and hands every stage's end to the report.
class Session {
  public:
    Session(World& world, const AutoplayOptions& options, std::ostream& out, std::ostream& err)
        : world(world), options(options), out(out), err(err), player(options.seed), replay(err) {}

    // The stage journal's hook goes back to what it was.
    ~Session() {
        if (hooked) StageJournalRecorder::Of(world).OnStageFinished = std::move(keptJournal);
    }

    int Run();

  private:
    // The continuing player's start: the record and skill levels every run begins with.
    struct FreshStart {
        SaveData record;
        std::vector<int> skillLevels;
    };
    int RunChained(const std::vector<StageEntry>& stages, const FreshStart* fresh = nullptr);
    int RunContinuing();
    // Enters a stage from the stage book after a visit to the menu that spends all the record
    // holds on the cheapest upgrades.
    void EnterAfterMenu(const StageEntry& entry);
    // A fresh in-game scene for the stage with this record and these skill levels.
    void EnterWith(const StageEntry& entry, const ProgressedPlan& plan);
    int RunEachStage(const SaveData& base);
    enum class Ending { Won, Lost, Stuck, ReplayFailed };

    // One stage from its scene's load to its end screen.
    Ending PlayStage(const StageEntry& entry, int run, bool entered);
    void Decide();
    // Replaying: the next recorded stage is played from here (before its scene loads).
    void Arm() {
        if (replaying) replay.Arm(world);
    }

    GameManager* Gm() { return GameManager::Instance(); }
    bool Idle() {
        GameManager* gm = Gm();
        auto* gate = CardAnimationManager::Instance();
        return gm && gm->CardBehaveDone && !gm->IsCheckGameEnd &&
               !(gate && gate->IsPlayingAnimation());
    }

    World& world;
    const AutoplayOptions& options;
    std::ostream& out;
    std::ostream& err;
    AutoplayPlayer player;
    AutoplayRecorder recorder;
    AutoplayReplay replay;
    AutoplayReport report;
    bool replaying = false;
    // A board at rest with nothing to step onto for this long will not change by itself.
    static constexpr int kStuckFrames = 300;
    int framesWithoutMove = 0;
    int stageIndex = 0;
    std::string cause;
    std::function<void(const std::string&)> keptJournal;
    bool hooked = false;
    bool quiet = false;  // a stage played only for what it pays
};

// The player's choices: the open screens first, then a move when the board is at rest.
void Session::Decide() {
    GameManager* gm = Gm();
    if (!gm) return;
    if (ChooseFateManager* fate = ChooseFateManager::Instance()) {
        if (std::optional<size_t> k = player.ChooseFate(*fate)) {
            fate->ChooseCards[*k]->button->Click();
            return;
        }
    }
    if (CanvasGameEnd* revive = gm->CanvasRevive(); CanvasGameEnd::Shown(revive)) {
        if (revive->ButtonNext && revive->ButtonNext->interactable) {
            revive->ButtonNext->Click();
        } else if (Button* giveUp = FindButton(revive->Owner(), "ButtonGiveUp", true)) {
            giveUp->Click();
        }
        return;
    }
    if (gm->PickingMagic) {
        if (GameObject* panel = world.Find("CanvasChooseMagic")) {
            std::vector<Button*> offers = panel->GetComponentsInChildren<Button>(false);
            for (size_t i = 0; i < offers.size(); ++i) {
                if (!offers[i]->interactable) continue;
                offers[i]->Click();
                return;
            }
        }
        return;
    }
    if (!gm->IsGameStart || !Idle()) return;
    if (gm->playerCard) {
        if (player.UseSkill(*gm->playerCard)) return;
    }
    std::optional<Vector2Int> move = player.ChooseMove();
    if (!move) {
        ++framesWithoutMove;
        return;
    }
    framesWithoutMove = 0;
    gm->PlayerMove(*move);
}

Session::Ending Session::PlayStage(const StageEntry& entry, int run, bool entered) {
    stageIndex = entry.stage->StageIndex;
    if (!entered) {
        Arm();
        world.LoadSceneNow("InGame");
        if (BalanceManager* balance = BalanceManager::Instance())
            balance->SetStage(entry.cluster, entry.stage);
    }
    cause.clear();
    framesWithoutMove = 0;
    Ending ending = Ending::Stuck;
    // An endless stage runs until the player falls.
    int maxFrames =
        entry.cluster->IsInfiniteStage ? options.maxStageFrames * 12 : options.maxStageFrames;
    for (int frame = 0; frame < maxFrames; ++frame) {
        world.Step(kFrame);
        if (replay.Failed()) return Ending::ReplayFailed;
        GameManager* gm = Gm();
        if (!gm) continue;
        if (gm->IsGameStart && cause.empty()) {
            if (gm->IsOverMaxTurn())
                cause = "turns";
            else if (gm->playerCard && gm->playerCard->Value() <= 0)
                cause = "health";
        }
        if (gm->StageOutcome() == GameManager::Outcome::Won && CanvasGameEnd::Shown(gm->CanvasGameClear())) {
            ending = Ending::Won;
            break;
        }
        if (gm->StageOutcome() == GameManager::Outcome::Lost && CanvasGameEnd::Shown(gm->CanvasGameOver())) {
            ending = Ending::Lost;
            if (cause.empty()) cause = "health";
            break;
        }
        if (replaying) {
            replay.Step(world);
            if (replay.Failed()) return Ending::ReplayFailed;
            if (replay.StoppedHere(world)) break;
        } else {
            Decide();
            if (framesWithoutMove > kStuckFrames) break;
        }
    }
    std::string result = ending == Ending::Won ? "won" : ending == Ending::Lost ? "lost" : "stuck";
    // A stage left standing is given up, and its journal ends here.
    if (ending == Ending::Stuck) StageJournalRecorder::SceneLeft();
    if (replaying && !replay.CheckEnd(world, stageIndex, result)) return Ending::ReplayFailed;
    GameManager* gm = Gm();
    StageResult r;
    r.run = run;
    r.cluster = entry.clusterName;
    r.stage = stageIndex;
    r.result = result;
    if (gm) {
        r.turns = gm->turnCount;
        r.kills = gm->tempKillCount;
        r.gold = gm->tempGold;
        r.enchant = gm->tempEnchant;
    }
    r.cause = ending == Ending::Won ? "" : ending == Ending::Stuck ? "stuck" : cause;
    r.player = options.player;
    report.Add(entry.cluster->IsInfiniteStage ? r.cluster : std::to_string(r.stage), r, quiet, out);
    return ending;
}

int Session::Run() {
    if (!options.replayPath.empty()) {
        if (!replay.Load(options.replayPath)) return 1;
        replaying = true;
    }
    if (!options.recordPath.empty()) {
        AutoplayHeader header;
        header.seed = options.seed;
        header.firstStage = options.firstStage;
        header.lastStage = options.lastStage;
        header.runs = options.runs;
        header.player = options.player;
        header.endless = options.endless;
        header.record = SaveDataManager::ToJsonText(SaveDataManager::Data());
        if (!recorder.Open(options.recordPath, header)) {
            err << "gloomvault: cannot write the recording " << options.recordPath << "\n";
            return 1;
        }
        // Every stage's journal, once it has ended, goes into the recording too (after the
        // player's own records have kept it).
        InstallStageRecords(world);
        StageJournalRecorder& journal = StageJournalRecorder::Of(world);
        keptJournal = journal.OnStageFinished;
        hooked = true;
        journal.OnStageFinished = [this](const std::string& text) {
            if (keptJournal) keptJournal(text);
            recorder.Stage(text);
        };
    }
    RegisterGameScenes();
    int code = 0;
    if (options.player == "continuing") {
        code = RunContinuing();
    } else if (options.player.empty()) {
        std::vector<StageEntry> stages =
            StagesInRange(world, options.firstStage, options.lastStage);
        if (stages.empty()) {
            err << "gloomvault: no stage with an index from " << options.firstStage << " to "
                << options.lastStage << "\n";
            return 1;
        }
        code = RunChained(stages);
    } else {
        code = RunEachStage(SaveDataManager::Data());
    }
    if (code != 0) return code;
    if (replaying) replay.CheckAllPlayed();
    if (replay.Failed()) return 1;
    report.PrintSummary(out);
    if (replaying) out << "replay: every turn matched\n";
    return 0;
}

// Runs of consecutive stages: "Continue" carries each run through its cluster. With a fresh
// start (the continuing player) every run begins from that record, and each cluster is entered
// after a visit to the menu that spends what the run has earned so far.
int Session::RunChained(const std::vector<StageEntry>& stages, const FreshStart* fresh) {
    for (int run = 1; run <= options.runs && !replay.Failed(); ++run) {
        if (BalanceManager* balance = BalanceManager::Instance()) {
            balance->IsFirstDeath = true;
            balance->ContinueWeapon = false;
        }
        // Each run's first menu visit starts from the fresh record.
        if (fresh) ApplyRecord(fresh->record, fresh->skillLevels);
        bool entered = false;
        for (size_t i = 0; i < stages.size(); ++i) {
            if (fresh && !entered) {
                EnterAfterMenu(stages[i]);
                entered = true;
            }
            quiet = stages[i].stage->StageIndex < options.firstStage;
            Ending ending = PlayStage(stages[i], run, entered);
            quiet = false;
            entered = false;
            if (ending != Ending::Won) break;
            BalanceManager* balance = BalanceManager::Instance();
            bool next = i + 1 < stages.size() && balance && balance->CheckHasNextStage() &&
                        balance->GetNextStage() == stages[i + 1].stage;
            if (!next) {
                if (balance) {
                    // A cluster's end: the next cluster starts as the menu would start it.
                    balance->ContinueWeapon = false;
                }
                continue;
            }
            CanvasGameEnd* clear = Gm() ? Gm()->CanvasGameClear() : nullptr;
            if (!clear || !clear->ButtonNext) break;
            // "Continue" carries the run through the fade into the next stage's scene.
            Arm();
            clear->ButtonNext->Click();
            bool moved = world.StepUntil(
                600,
                [&] {
                    BalanceManager* b = BalanceManager::Instance();
                    return b && b->Stage == stages[i + 1].stage && GameManager::Instance();
                },
                kFrame);
            if (!moved || replay.Failed()) break;
            entered = true;
        }
    }
    return 0;
}

void Session::EnterAfterMenu(const StageEntry& entry) {
    world.LoadSceneNow("InGame");
    EnterWith(entry, SpendOnCheapestUpgrades(SaveDataManager::Data(), StagePay{},
                                             entry.stage->StageIndex));
}

void Session::EnterWith(const StageEntry& entry, const ProgressedPlan& plan) {
    Arm();
    world.LoadSceneNow("InGame");
    ApplyRecord(plan.record, plan.skillLevels);
    if (BalanceManager* balance = BalanceManager::Instance()) {
        balance->IsFirstDeath = true;
        balance->ContinueWeapon = false;
        balance->SetStage(entry.cluster, entry.stage);
    }
}

// The continuing player: a new player who wins stage 1, presses Continue and carries on, and
// at each visit to the menu spends only what it has earned. Every run starts from stage 1 with
// the record a new player has after the tutorial; the stages before the range are played but
// not reported.
int Session::RunContinuing() {
    std::vector<StageEntry> stages = StagesInRange(world, 1, options.lastStage);
    if (stages.empty()) {
        err << "gloomvault: no stage with an index from 1 to " << options.lastStage << "\n";
        return 1;
    }
    world.LoadSceneNow("InGame");
    FreshStart fresh{SaveDataManager::Data(), {}};
    GiveTutorialStaff(fresh.record);
    EquipForPlay(fresh.record, false);
    if (SkillManager* skills = SkillManager::Instance())
        for (const auto& skill : skills->SkillList) fresh.skillLevels.push_back(skill->Level);
    int code = RunChained(stages, &fresh);
    for (const StageEntry& entry : stages)
        if (entry.stage->StageIndex < options.firstStage)
            report.Forget(std::to_string(entry.stage->StageIndex));
    return code;
}

// Every stage on its own, entered from the stage book with a fresh run. The progressed player
// reaches each stage with what the stages before it paid (the mean of their won runs, or of all
// runs when none was won) spent on the cheapest upgrades; the stages before the range are played
// for their pay and not reported.
int Session::RunEachStage(const SaveData& given) {
    bool progressed = options.player == "progressed";
    int first = progressed ? 1 : options.firstStage;
    std::vector<StageEntry> stages = StagesInRange(world, first, options.lastStage);
    if (options.endless) {
        // Each is numbered after the stage that opens it, so the last may lie past the range.
        for (const StageEntry& e :
             StagesInRange(world, options.firstStage, options.lastStage + 1, true))
            stages.push_back(e);
        // An endless cluster comes before the stage whose number it shares: the one it opens on.
        std::stable_sort(stages.begin(), stages.end(),
                         [](const StageEntry& a, const StageEntry& b) {
                             if (a.stage->StageIndex != b.stage->StageIndex)
                                 return a.stage->StageIndex < b.stage->StageIndex;
                             return a.cluster->IsInfiniteStage && !b.cluster->IsInfiniteStage;
                         });
    }
    if (stages.empty()) {
        err << "gloomvault: no stage with an index from " << options.firstStage << " to "
            << options.lastStage << "\n";
        return 1;
    }
    // The scene makes the progression managers the records are built with.
    world.LoadSceneNow("InGame");
    SaveData base = given;
    GiveTutorialStaff(base);
    // The new record has the starting skills equipped; the progressed player takes the same.
    EquipForPlay(base, progressed);
    std::vector<int> baseLevels;
    if (SkillManager* skills = SkillManager::Instance())
        for (const auto& skill : skills->SkillList) baseLevels.push_back(skill->Level);
    StagePay paid;
    for (const StageEntry& entry : stages) {
        if (replay.Failed()) break;
        int index = entry.stage->StageIndex;
        bool reported = index >= options.firstStage;
        ProgressedPlan plan{base, baseLevels};
        if (progressed) plan = SpendOnCheapestUpgrades(base, paid, index);
        Json levels = {{"stage", index},
                       {"health", plan.record.HealthLevel},
                       {"spell", plan.record.SpellDmgLevel},
                       {"death", plan.record.DeathLevel},
                       {"paid", paid.gold}};
        if (progressed && reported && !entry.cluster->IsInfiniteStage)
            err << "gloomvault: progressed record " << levels.dump() << "\n";
        for (int run = 1; run <= options.runs && !replay.Failed(); ++run) {
            EnterWith(entry, plan);
            quiet = !reported;
            PlayStage(entry, run, true);
            quiet = false;
        }
        if (entry.cluster->IsInfiniteStage) continue;
        Tally t = report.Row(std::to_string(index));
        if (t.paidRuns > 0) {
            paid.gold += static_cast<int>(t.wonGold / t.paidRuns);
            paid.enchant += static_cast<int>(t.wonEnchant / t.paidRuns);
        } else if (t.played > 0) {
            paid.gold += static_cast<int>(t.gold / t.played);
            paid.enchant += static_cast<int>(t.enchant / t.played);
        }
        if (!reported) report.Forget(std::to_string(index));
    }
    return 0;
}

}  // namespace

int RunAutoplay(World& world, const AutoplayOptions& options, std::ostream& out,
                std::ostream& err) {
    Session session(world, options, out, err);
    return session.Run();
}

}  // namespace gv
