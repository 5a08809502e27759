#include "board/StageJournalRecorder.h"

#include <algorithm>

#include "board/BoardHash.h"
#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "generation/StageClusterDefinition.h"
#include "persistence/RecordFile.h"
#include "persistence/SaveDataManager.h"
#include "presentation/CollectEffect.h"
#include "progression/ChooseCard.h"
#include "progression/ChooseFateManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"
#include "screens/CanvasGameEnd.h"
#include "screens/SceneController.h"

namespace gv {

using Json = nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A replay that makes no progress for this long will not make any.
constexpr int kStallFrames = 60 * 60;

// A turn has settled when the board is still and what it collected has been credited: coins
// reach the counter a second after they are taken, often after the board came to rest, and a
// player may move again before they land. Only a settled turn's hash and currencies are the same
// however fast its inputs came, so only those are written and compared.
bool BoardAtRest(GameManager& gm) {
    CardAnimationManager* gate = CardAnimationManager::Instance();
    return gm.CardBehaveDone && !gm.IsCheckGameEnd && !gm.PickingMagic &&
           !(gate && gate->IsPlayingAnimation()) && !CollectEffect::AnyCreditsPending() &&
           !gm.BoardStillSettling();
}

// The game waits for the player to choose: a magic offer, a fate card or the revive panel is
// open. A journal that ends here was killed before the choice; the player makes it again.
bool AwaitsChoice(World& world, GameManager& gm) {
    CardAnimationManager* gate = CardAnimationManager::Instance();
    if (gate && gate->IsPlayingAnimation()) return false;
    GameObject* magic = gm.PickingMagic ? world.Find("CanvasChooseMagic") : nullptr;
    if (magic && magic->ActiveInHierarchy()) return true;
    if (ChooseFateManager* fate = ChooseFateManager::Instance(); fate && fate->IsOpen())
        return true;
    return CanvasGameEnd::Shown(gm.CanvasRevive());
}

// The resource path of the cluster the balance manager plays, "" when it is none of the
// authored ones.
std::string ClusterPath(World& world, const StageClusterDefinition* cluster) {
    const ResourceLibrary* library = world.GetResources().Library();
    if (!library || !cluster) return {};
    for (const std::string& path : library->PathsUnder("StageClusters/"))
        if (StageCatalog::Get().Cluster(path) == cluster) return path;
    return {};
}

}  // namespace

Json StageJournalRecorder::RunState() {
    Json run = Json::object();
    if (BalanceManager* balance = BalanceManager::Instance()) {
        run["gold"] = balance->DungeonGold;
        run["enchant"] = balance->DungeonEnchant;
        run["firstDeath"] = balance->IsFirstDeath;
        run["continue"] = balance->ContinueWeapon;
    }
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        Json levels = Json::array(), equipped = Json::array();
        for (const Weapon& w : weapons->WeaponList) levels.push_back(w.TempLevel);
        for (Weapon* w : weapons->EquipedWeapons)
            for (size_t i = 0; i < weapons->WeaponList.size(); ++i)
                if (&weapons->WeaponList[i] == w) equipped.push_back(i);
        run["weaponLevels"] = levels;
        run["weapons"] = equipped;
    }
    if (PlayerStatManager* stats = PlayerStatManager::Instance()) {
        run["tempHealth"] = stats->TempMaxHealth;
        run["tempSpell"] = stats->TempSpellDmg;
    }
    return run;
}

void StageJournalRecorder::RestoreRunState(const Json& run) {
    if (BalanceManager* balance = BalanceManager::Instance()) {
        balance->DungeonGold = run.value("gold", 0);
        balance->DungeonEnchant = run.value("enchant", 0);
        balance->IsFirstDeath = run.value("firstDeath", true);
        balance->ContinueWeapon = run.value("continue", false);
    }
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        const Json levels = run.value("weaponLevels", Json::array());
        for (size_t i = 0; i < levels.size() && i < weapons->WeaponList.size(); ++i)
            if (levels[i].is_number_integer()) weapons->WeaponList[i].TempLevel = levels[i].get<int>();
        if (run.contains("weapons") && run["weapons"].is_array()) {
            weapons->EquipedWeapons.clear();
            for (const Json& i : run["weapons"])
                if (i.is_number_unsigned() && i.get<size_t>() < weapons->WeaponList.size())
                    weapons->EquipedWeapons.push_back(&weapons->WeaponList[i.get<size_t>()]);
        }
    }
    if (PlayerStatManager* stats = PlayerStatManager::Instance()) {
        stats->TempMaxHealth = run.value("tempHealth", 0);
        stats->TempSpellDmg = run.value("tempSpell", 0);
    }
}

namespace {

// Two inputs are the same when they name the same action with the same value.
bool SameInput(const Json& a, const Json& b) {
    for (const char* key : StageJournal::kInputKeys)
        if (a.contains(key) || b.contains(key))
            return a.contains(key) && b.contains(key) && a[key] == b[key];
    return false;
}

}  // namespace

StageJournalRecorder& StageJournalRecorder::Of(World& world) {
    return world.Service<StageJournalRecorder>();
}

bool StageJournalRecorder::Replaying() {
    World* world = World::CurrentOrNull();
    return world && Of(*world).replay;
}

void StageJournalRecorder::SceneLoading(World& world) {
    StageJournalRecorder& state = Of(world);
    state.stageStartedInScene = false;
    state.turnPending = false;
    if (state.replay) {
        if (!world.RulesRandom().SetStateText(state.replay->header.rng))
            state.replayFailed = true;
        return;
    }
    state.rngAtLoad = world.RulesRandom().StateText();
}

void StageJournalRecorder::StageStarted() {
    World& world = World::Current();
    StageJournalRecorder& state = Of(world);
    IFiles* files = world.Files();
    if (state.replay) {
        state.stageStartedInScene = true;
        state.SetRecording(true);
        return;
    }
    // A restart within the scene draws from a stream the journal does not know: such a stage
    // is not kept for resuming.
    bool again = state.stageStartedInScene;
    state.stageStartedInScene = true;
    state.SetRecording(false);
    if (!files) return;
    BalanceManager* balance = BalanceManager::Instance();
    std::string cluster = balance ? ClusterPath(world, balance->StageCluster) : std::string();
    if (again || cluster.empty() || !balance->Stage) {
        files->Remove(StageJournal::kFileName);
        return;
    }
    JournalHeader header;
    header.rules = StageJournal::kRulesVersion;
    header.seed = world.Seed();
    header.rng = state.rngAtLoad;
    header.cluster = cluster;
    header.stage = balance->Stage->StageIndex;
    header.run = RunState();
    header.record = SaveDataManager::ToJsonText(SaveDataManager::Data());
    // Appended like every line after it, so that every kind of data folder holds the lines in
    // the order they were written.
    files->Remove(StageJournal::kFileName);
    state.SetRecording(files->Append(StageJournal::kFileName, StageJournal::HeaderLine(header)));
    state.lastHash.clear();
}

void StageJournalRecorder::Input(Json input) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    StageJournalRecorder& state = Of(*world);
    if (!state.recording) return;
    // The input may come in the frame the last turn came to rest, before the frame hook saw it.
    Frame();
    GameManager* gm = GameManager::Instance();
    input["turn"] = gm ? gm->turnCount : 0;
    state.turnPending = true;
    if (state.replay) {
        // The game took the input the replay handed it.
        if (state.replayAt < state.replay->entries.size() &&
            SameInput(state.replay->entries[state.replayAt], input))
            ++state.replayAt;
        return;
    }
    state.Append(*world, input);
}

void StageJournalRecorder::Frame() {
    World* world = World::CurrentOrNull();
    if (!world) return;
    StageJournalRecorder& state = Of(*world);
    GameManager* gm = GameManager::Instance();
    if (!state.recording || !state.turnPending || !gm || !BoardAtRest(*gm)) return;
    state.turnPending = false;
    const SaveData& record = SaveDataManager::Data();
    // The kills too, so that a stage given up from its journal is recorded as it was played.
    Json entry = {{"turn", gm->turnCount},     {"hash", BoardStateHash()},
                  {"gold", record.Gold},       {"cash", record.Cash},
                  {"enchant", record.Enchant}, {"kills", gm->tempKillCount}};
    state.lastHash = entry["hash"].get<std::string>();
    const auto* entries_ = state.replay ? &state.replay->entries : nullptr;
    // A turn the kill cut off before its hash was written: rebuilt now, its hash is added.
    if (entries_ && state.replayAt >= entries_->size()) {
        state.Append(*world, entry);
        return;
    }
    if (state.replay) {
        const auto& entries = *entries_;
        if (state.replayAt < entries.size() && StageJournal::IsHash(entries[state.replayAt])) {
            const Json& want = entries[state.replayAt++];
            if (want.value("hash", std::string()) != state.lastHash && !state.replayFailed) {
                state.replayFailed = true;
                state.replayWhy = "turn " + std::to_string(gm->turnCount) +
                                  " rebuilt differently (journal " +
                                  want.value("hash", std::string()) + ", now " + state.lastHash +
                                  ")";
            }
        }
        return;
    }
    state.Append(*world, entry);
}

void StageJournalRecorder::SetRecording(bool on) {
    recording = on;
    SaveDataManager::SetTakingsJournaled(on);
}

void StageJournalRecorder::Append(World& world, const Json& entry) {
    if (IFiles* files = world.Files()) files->Append(StageJournal::kFileName, StageJournal::EntryLine(entry));
}

void StageJournalRecorder::StageEnded(const std::string& result) {
    if (World* world = World::CurrentOrNull()) Of(*world).Finish(*world, result);
}

void StageJournalRecorder::Finish(World& world, const std::string& result) {
    if (!recording) return;
    SetRecording(false);
    turnPending = false;
    IFiles* files = world.Files();
    if (!files || replay) return;
    Append(world, {{"end", result}});
    // The record as it stands after the stage, before the journal that could rebuild it goes.
    SaveDataManager::SaveNow();
    if (OnStageFinished)
        if (std::optional<std::string> text = files->Read(StageJournal::kFileName))
            OnStageFinished(*text);
    files->Remove(StageJournal::kFileName);
}

void StageJournalRecorder::SceneLeft() {
    World* world = World::CurrentOrNull();
    if (!world) return;
    StageJournalRecorder& state = Of(*world);
    // The program ending keeps the stage for the next start; a change of scene leaves it.
    if (state.quitting || state.replay || world->TearingDown()) {
        state.SetRecording(false);
        return;
    }
    state.Finish(*world, "given up");
}

void StageJournalRecorder::Quitting() {
    if (World* world = World::CurrentOrNull()) Of(*world).quitting = true;
}

std::optional<ParsedJournal> StageJournalRecorder::Unfinished(World& world) {
    IFiles* files = world.Files();
    if (!files || !files->Exists(StageJournal::kFileName)) return std::nullopt;
    std::optional<std::string> text = files->Read(StageJournal::kFileName);
    std::string why = "cannot be read";
    std::optional<ParsedJournal> journal;
    if (text) journal = StageJournal::Parse(*text, why);
    if (journal && journal->end) {
        // The stage ended; only the removal was cut short.
        files->Remove(StageJournal::kFileName);
        return std::nullopt;
    }
    if (journal && !StageCatalog::Get().Cluster(journal->header.cluster)) {
        why = "its stage group \"" + journal->header.cluster + "\" does not exist";
        journal.reset();
    }
    if (!journal) Of(world).SetAside(world, why);
    return journal;
}

void StageJournalRecorder::SetAside(World& world, const std::string& why) {
    IFiles* files = world.Files();
    if (!files) return;
    RecordFile file(StageJournal::kFileName);
    file.Read(*files);
    std::string aside = file.MoveAside(*files, world.Clock().UtcNow());
    Log::Warning(std::string(StageJournal::kFileName) + " cannot resume the stage (" + why + "); " +
                 (aside.empty() ? std::string("removed it") : "kept it as " + aside));
    if (aside.empty()) files->Remove(StageJournal::kFileName);
}

void StageJournalRecorder::GiveUp(World& world) {
    IFiles* files = world.Files();
    if (!files) return;
    StageJournalRecorder& state = Of(world);
    std::optional<std::string> text = files->Read(StageJournal::kFileName);
    if (text) KeepTakingsOfLastTurn(*text);
    if (state.OnStageFinished && text)
        state.OnStageFinished(*text + StageJournal::EndLine("given up"));
    files->Remove(StageJournal::kFileName);
}

// The record took the stage's gold and enchant stones at most once a second, its journal at
// every settled turn: a stage given up keeps those of its last settled turn, as continuing it
// would have.
void StageJournalRecorder::KeepTakingsOfLastTurn(const std::string& journalText) {
    std::string why;
    std::optional<ParsedJournal> journal = StageJournal::Parse(journalText, why);
    if (!journal) return;
    long long gold = 0, enchant = 0;
    auto last = std::find_if(journal->entries.rbegin(), journal->entries.rend(),
                             [](const Json& e) { return StageJournal::IsHash(e); });
    try {
        if (last != journal->entries.rend()) {
            gold = last->at("gold").get<long long>();
            enchant = last->at("enchant").get<long long>();
        } else {
            const gv::SaveData start = SaveDataManager::FromJsonText(journal->header.record);
            gold = start.Gold;
            enchant = start.Enchant;
        }
    } catch (const std::exception&) {
        return;  // an older line without them: the record stands as it was written
    }
    gv::SaveData& record = SaveDataManager::Data();
    record.AccumulateGold += SaveDataManager::ClampGold(gold) - record.Gold;
    record.Gold = SaveDataManager::ClampGold(gold);
    record.Enchant = static_cast<int>(std::clamp<long long>(enchant, 0, 1'000'000'000));
    SaveDataManager::SaveNow();
}

bool StageJournalRecorder::ApplyNext(World& world) {
    while (replayAt < replay->entries.size() && StageJournal::IsHash(replay->entries[replayAt]) &&
           !turnPending)
        ++replayAt;  // a hash the frame hook will check once the turn it belongs to rests
    if (replayAt >= replay->entries.size()) return false;
    const Json& e = replay->entries[replayAt];
    if (StageJournal::IsHash(e)) return true;
    GameManager* gm = GameManager::Instance();
    if (!gm) return true;
    if (e.contains("fate")) {
        ChooseFateManager* fate = ChooseFateManager::Instance();
        size_t k = e["fate"].get<size_t>();
        if (fate && k < fate->ChooseCards.size() && fate->ChooseCards[k]->button &&
            fate->ChooseCards[k]->Owner().ActiveInHierarchy())
            fate->ChooseCards[k]->button->Click();
    } else if (e.contains("revive")) {
        if (CanvasGameEnd* revive = gm->CanvasRevive(); CanvasGameEnd::Shown(revive) && revive->ButtonNext)
            revive->ButtonNext->Click();
    } else if (e.contains("giveup")) {
        if (CanvasGameEnd* revive = gm->CanvasRevive(); CanvasGameEnd::Shown(revive))
            if (Button* giveUp = FindButton(revive->Owner(), "ButtonGiveUp")) giveUp->Click();
    } else if (e.contains("closed")) {
        // A staff's popup the player closed (its close button is the only way it closes).
        GameObject* popup =
            e["closed"].is_string() ? world.Find(e["closed"].get<std::string>()) : nullptr;
        if (popup && popup->ActiveInHierarchy())
            if (Button* close = FindButton(*popup, "ButtonClose")) close->Click();
    } else if (e.contains("magic")) {
        if (GameObject* panel = world.Find("CanvasChooseMagic"); panel && gm->PickingMagic) {
            std::vector<Button*> offers = panel->GetComponentsInChildren<Button>(false);
            size_t i = e["magic"].get<size_t>();
            if (i < offers.size()) offers[i]->Click();
        }
    } else if (gm->IsGameStart && !gm->IsLossPending && BoardAtRest(*gm) && !turnPending) {
        if (e.contains("move")) {
            gm->PlayerMove({e["move"][0].get<int>(), e["move"][1].get<int>()});
        } else if (e.contains("skill")) {
            SkillManager* skills = SkillManager::Instance();
            int k = e["skill"].get<int>();
            if (skills && k >= 0 && k < static_cast<int>(skills->SkillList.size()))
                skills->SkillList[static_cast<size_t>(k)]->SkillEffect();
        }
    }
    return true;
}

bool StageJournalRecorder::Resume(World& world) {
    StageJournalRecorder& state = Of(world);
    std::optional<ParsedJournal> journal = Unfinished(world);
    if (!journal) return false;
    StageClusterDefinition* cluster = StageCatalog::Get().Cluster(journal->header.cluster);
    const StageDefinition* stage = nullptr;
    for (const StageDefinition& s : cluster->Stages)
        if (s.StageIndex == journal->header.stage) stage = &s;
    gv::SaveData startRecord;
    try {
        startRecord = SaveDataManager::FromJsonText(journal->header.record);
    } catch (const std::exception& e) {
        state.SetAside(world, std::string("its record does not read: ") + e.what());
        return false;
    }
    if (!stage) {
        state.SetAside(world, "its stage " + std::to_string(journal->header.stage) +
                                  " is not in \"" + journal->header.cluster + "\"");
        return false;
    }
    // Everything the stage changed is counted again as it is replayed: start from its start.
    SaveDataManager::Data() = startRecord;
    // The staffs and robes were read from the record as it is now, which may hold what the stage
    // gave (the guided stage's staff, equipped): the stage began with those of its start.
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->LoadRecord();
    }
    RestoreRunState(journal->header.run);
    if (BalanceManager* balance = BalanceManager::Instance()) balance->SetStage(cluster, stage);

    IRenderer* renderer = world.Renderer();
    world.SetRenderer(nullptr);
    state.replay = &*journal;
    state.replayAt = 0;
    state.replayFailed = false;
    state.replayWhy.clear();
    world.LoadSceneNow("InGame");
    int idle = 0;
    size_t lastAt = 0;
    while (!state.replayFailed) {
        world.Step(kFrame);
        GameManager* gm = GameManager::Instance();
        bool more = state.ApplyNext(world);
        if (!more && gm && gm->IsGameStart &&
            ((BoardAtRest(*gm) && !state.turnPending) || AwaitsChoice(world, *gm)))
            break;
        if (gm && gm->StageOutcome() != GameManager::Outcome::None && !more) break;
        idle = state.replayAt == lastAt ? idle + 1 : 0;
        lastAt = state.replayAt;
        if (idle > kStallFrames) {
            state.replayFailed = true;
            state.replayWhy = "the game never took the input of line " +
                              std::to_string(state.replayAt + 2);
        }
    }
    state.replay = nullptr;
    world.SetRenderer(renderer);
    if (state.replayFailed) {
        std::string why = state.replayWhy.empty() ? "the stage could not be rebuilt" : state.replayWhy;
        state.SetRecording(false);
        state.SetAside(world, why);
        // Nothing of the half-rebuilt stage may count: back to the record of its start.
        SaveDataManager::Data() = startRecord;
        SaveDataManager::SaveNow();
        world.LoadSceneNow("Main");
        return false;
    }
    Log::Info("Resumed stage " + std::to_string(journal->header.stage) + " at turn " +
              std::to_string(GameManager::Instance() ? GameManager::Instance()->turnCount : 0));
    SaveDataManager::SaveNow();
    return true;
}

}  // namespace gv
