#include "board/StageRecords.h"

#include "board/GameManager.h"
#include "engine/Ports.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "progression/WeaponManager.h"

namespace gv {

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
    IFiles* files = world.Files();
    if (!files) return;
    StageHistory::Of(world).Append(*files, FinishedStageEntry(world, result, cause));
}

}  // namespace gv
