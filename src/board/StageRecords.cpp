#include "board/StageRecords.h"

#include "board/GameManager.h"
#include "board/StageJournalRecorder.h"
#include "engine/Log.h"
#include "engine/Ports.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "persistence/SaveDataManager.h"
#include "persistence/StageJournal.h"
#include "progression/WeaponManager.h"

namespace gv {

namespace {

// The journal of the stage ending now, handed over just before the stage's own end is told.
struct PendingJournal {
    std::string text;
};

// "2026-12-25T09:40:04Z", stage 3 -> "20261225-094004-3.journal", with a count added should
// two stages end within a second.
std::string ReplayName(IFiles& files, const HistoryEntry& e) {
    std::string stamp;
    for (char c : e.time)
        if (c >= '0' && c <= '9') stamp += c;
    if (stamp.size() >= 8) stamp.insert(8, "-");
    std::string base =
        std::string(StageHistory::kReplayFolder) + "/" + stamp + "-" + std::to_string(e.stage);
    std::string name = base + ".journal";
    for (int n = 2; files.Exists(name); ++n) name = base + "-" + std::to_string(n) + ".journal";
    return name.substr(std::string(StageHistory::kReplayFolder).size() + 1);
}

void Keep(World& world, HistoryEntry entry, const std::string& journal) {
    IFiles* files = world.Files();
    if (!files) return;
    if (!journal.empty()) {
        files->MakeDirectory(StageHistory::kReplayFolder);
        std::string name = ReplayName(*files, entry);
        if (files->Write(std::string(StageHistory::kReplayFolder) + "/" + name, journal))
            entry.replay = name;
        else
            Log::Warning("Could not keep the replay of stage " + std::to_string(entry.stage));
    }
    StageHistory::Of(world).Append(*files, entry);
}

// A stage that ended outside its scene (the player declined to continue it): what its journal
// tells of it.
HistoryEntry EntryFromJournal(World& world, const ParsedJournal& journal) {
    HistoryEntry e;
    e.time = HistoryTime(world.Clock().UtcNow());
    e.cluster = journal.header.cluster;
    e.stage = journal.header.stage;
    e.seed = journal.header.seed;
    e.result = journal.end.value_or("given up");
    if (const StageClusterDefinition* cluster = StageCatalog::Get().Cluster(e.cluster)) {
        e.endless = cluster->IsInfiniteStage;
        for (const StageDefinition& s : cluster->Stages)
            if (s.StageIndex == e.stage) e.name = s.StageName;
    }
    SaveData start;
    try {
        start = SaveDataManager::FromJsonText(journal.header.record);
        if (WeaponManager* weapons = WeaponManager::Instance()) {
            auto at = [](auto& list, int i) { return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].ItemName : std::string(); };
            e.staff = at(weapons->WeaponList, start.EquipedWeaponIndex);
            e.robe = at(weapons->SkinList, start.EquipedSkinIndex);
        }
    } catch (const std::exception&) {
    }
    // The currencies the player keeps of the stage: the record as the game last saved it against
    // the stage's start (coins still flying at the last turn's hash count too). The kills of the
    // last completed turn.
    const SaveData& now = SaveDataManager::Data();
    e.gold = std::max(0, now.Gold - start.Gold);
    e.enchant = std::max(0, now.Enchant - start.Enchant);
    for (const nlohmann::json& line : journal.entries) {
        if (line.contains("turn") && line["turn"].is_number_integer())
            e.turns = line["turn"].get<int>();
        if (StageJournal::IsHash(line) && line.contains("kills") &&
            line["kills"].is_number_integer())
            e.kills = line["kills"].get<int>();
    }
    return e;
}

void JournalFinished(World& world, const std::string& text) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->StageOutcome() != GameManager::Outcome::None) {
        // The stage's own end follows at once and takes it (RecordFinishedStage).
        world.Service<PendingJournal>().text = text;
        return;
    }
    if (gm) {
        // The scene is left in the middle of the stage: given up where it stands.
        Keep(world, FinishedStageEntry(world, "given up", ""), text);
        return;
    }
    std::string why;
    if (std::optional<ParsedJournal> journal = StageJournal::Parse(text, why))
        Keep(world, EntryFromJournal(world, *journal), text);
}

}  // namespace

void InstallStageRecords(World& world) {
    StageJournalRecorder& recorder = StageJournalRecorder::Of(world);
    if (!recorder.OnStageFinished)
        recorder.OnStageFinished = [&world](const std::string& text) { JournalFinished(world, text); };
}

HistoryEntry FinishedStageEntry(World& world, const std::string& result, const std::string& cause) {
    HistoryEntry e;
    e.time = HistoryTime(world.Clock().UtcNow());
    e.result = result;
    e.cause = cause;
    e.seed = world.Seed();
    if (BalanceManager* balance = BalanceManager::Instance()) {
        if (balance->StageCluster) {
            e.cluster = StageCatalog::Get().PathOf(balance->StageCluster);
            e.endless = balance->StageCluster->IsInfiniteStage;
        }
        if (balance->Stage) {
            e.stage = balance->Stage->StageIndex;
            e.name = balance->Stage->StageName;
        }
    }
    if (GameManager* gm = GameManager::Instance()) {
        e.turns = gm->turnCount;
        e.kills = gm->tempKillCount;
        e.gold = gm->tempGold;
        e.enchant = gm->tempEnchant;
    }
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        if (Weapon* staff = weapons->GetStartWeapon()) e.staff = staff->ItemName;
        if (Skin* robe = weapons->GetStartSkin()) e.robe = robe->ItemName;
    }
    return e;
}

void RecordFinishedStage(World& world, const std::string& result, const std::string& cause) {
    std::string journal = std::move(world.Service<PendingJournal>().text);
    world.Service<PendingJournal>().text.clear();
    // A stage rebuilt from its journal or watched again was recorded when it was played.
    if (StageJournalRecorder::Replaying()) return;
    Keep(world, FinishedStageEntry(world, result, cause), journal);
}

}  // namespace gv
