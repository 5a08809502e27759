/*
 * Fills the rules' hook table with small functions that pass calls on to the sound, stat, weapon,
 * skill and record code, and gives the weapon and skill managers callbacks into the game
 * controller. A slot that is already set is kept, so a repeated call adds only what was missing.
 * The hooks find their manager when called and can be set before it exists. The last two callbacks
 * live in the managers themselves, so they are set only if the manager is there during the call;
 * otherwise a later call has to do it.
 */
#include "board/GameWiring.h"

#include <map>
#include <string>

#include "board/GameManager.h"
#include "board/RulesHooks.h"
#include "board/StageRecords.h"
#include "engine/World.h"
#include "presentation/SoundManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"

namespace gv {

void InstallGameWiring(World& world) {
    RulesHooks& hooks = world.Service<RulesHooks>();
    if (!hooks.sound) {
        hooks.sound = [](const std::string& name) {
            // The rules name a few sounds by their everyday names.
            static const std::map<std::string, std::string> kAliases = {
                {"Paper", "PaperShown"}, {"PoisonTick", "PoisionTick"}};
            // "Paper" becomes the method name "PlaySoundPaperShown"; a name without an alias is
            // appended as it is.
            auto alias = kAliases.find(name);
            if (SoundManager* sound = SoundManager::Instance())
                sound->CallMethod("PlaySound" + (alias == kAliases.end() ? name : alias->second));
        };
    }
    if (!hooks.playerMaxHealth) {
        hooks.playerMaxHealth = [] {
            PlayerStatManager* stats = PlayerStatManager::Instance();
            return stats ? stats->GetHealthValue(1, 0) : 0;
        };
    }
    if (!hooks.resetEquipedWeapons) {
        hooks.resetEquipedWeapons = [] {
            if (WeaponManager* weapons = WeaponManager::Instance()) weapons->ResetEquipedWeapons();
        };
    }
    if (!hooks.resetTempStat) {
        hooks.resetTempStat = [] {
            if (PlayerStatManager* stats = PlayerStatManager::Instance()) stats->ResetTempStat();
        };
    }
    if (!hooks.turnCompleted) {
        hooks.turnCompleted = [] {
            if (SkillManager* skills = SkillManager::Instance()) skills->SkillCooltimeBehave();
        };
    }
    InstallStageRecords(world);
    if (!hooks.stageFinished) {
        // Keeps a reference to the world, so the hook must not be called after that world is gone.
        hooks.stageFinished = [&world](const std::string& result, const std::string& cause) {
            RecordFinishedStage(world, result, cause);
        };
    }
    if (WeaponManager* weapons = WeaponManager::Instance(); weapons && !weapons->BalanceTurn) {
        weapons->BalanceTurn = [] {
            GameManager* game = GameManager::Instance();
            return game ? game->GetBalanceTurn() : 0;
        };
    }
    if (SkillManager* skills = SkillManager::Instance(); skills && !skills->StayTurn) {
        skills->StayTurn = [] {
            if (GameManager* game = GameManager::Instance()) game->StayTurn();
        };
    }
}

}  // namespace gv
