/*
 * Creates skills by kind and holds what they share: using, upgrading, scaling and loading. A use
 * resets the cooldown, records the input and notifies listeners before the turn callback runs. An
 * upgrade takes gold from the save record and has the skill manager store the levels.
 */
#include "progression/Skill.h"

#include "board/CardAnimationManager.h"
#include "board/StageJournalRecorder.h"
#include "engine/Fields.h"
#include "persistence/SaveDataManager.h"
#include "progression/SkillManager.h"
#include "progression/skills/BlastSkill.h"
#include "progression/skills/DetoxSkill.h"
#include "progression/skills/DivineShieldSkill.h"
#include "progression/skills/FreezeSkill.h"
#include "progression/skills/HealSkill.h"
#include "progression/skills/ShuffleSkill.h"

namespace gv {

// An empty kind gives a plain Skill that has only the shared behaviour, while an unknown kind
// gives nullptr, which the caller must handle.
std::unique_ptr<Skill> Skill::Create(const std::string& kind) {
    if (kind.empty()) return std::make_unique<Skill>();
    if (kind == "Heal") return std::make_unique<HealSkill>();
    if (kind == "DivineShield") return std::make_unique<DivineShieldSkill>();
    if (kind == "Shuffle") return std::make_unique<ShuffleSkill>();
    if (kind == "Blast") return std::make_unique<BlastSkill>();
    if (kind == "Detox") return std::make_unique<DetoxSkill>();
    if (kind == "Freeze") return std::make_unique<FreezeSkill>();
    return nullptr;
}

void Skill::SkillEffect() {
    CardAnimationManager* gate = CardAnimationManager::Instance();
    if (gate && gate->IsPlayingAnimation()) return;
    // Reset before CooltimeChanged is invoked, because the button row redraws from that event and
    // must find the new state.
    currentCooltime = 0;
    SkillManager* manager = SkillManager::Instance();
    if (manager) StageJournalRecorder::Input({{"skill", manager->IndexOf(this)}});
    if (manager) manager->CooltimeChanged.Invoke();
    if (manager && manager->StayTurn) manager->StayTurn();
}

void Skill::UpgradeSkill() {
    if (Level >= MaxLevel) return;
    gv::SaveData& record = SaveDataManager::Data();
    // Level 3 with an increment of 100 costs 300. The product is formed in 64 bits so that it
    // cannot overflow; a price that passes the gold test is no larger than Gold, so the cast back
    // loses nothing.
    long long price = static_cast<long long>(Level) * UpgradePriceIncrement;
    if (record.Gold < price) return;
    record.Gold -= static_cast<int>(price);
    Level += 1;
    // The gold is gone with the next save: the level must outlive a restart too.
    if (SkillManager* manager = SkillManager::Instance()) manager->StoreLevels();
}

// Power 10 with 5 per level gives 10 at levels 0 and 1, and 20 at level 3.
int Skill::GetSkillPower() const {
    int level = Level < 1 ? 1 : Level;
    return Power + PowerPerLevel * (level - 1);
}

// Looks at the gold only; the level cap is checked in UpgradeSkill.
bool Skill::IsUpgradeable() const {
    return SaveDataManager::Data().Gold >= static_cast<long long>(Level) * UpgradePriceIncrement;
}

void Skill::Load(const Fields& f) {
    f.Read("SkillName", SkillName);
    if (SkillName.empty()) f.Fail("SkillName", "a skill name");
    f.Read("SpriteSkillIcon", SpriteSkillIcon);
    f.Read("SkillKind", SkillKind);
    f.Read("SkillDesc", SkillDesc);
    f.Read("Power", Power);
    f.Read("PowerPerLevel", PowerPerLevel);
    f.Read("cooltime", cooltime);
    f.Read("currentCooltime", currentCooltime);
    f.Read("Level", Level);
    f.Read("MaxLevel", MaxLevel);
    f.Read("UpgradePriceIncrement", UpgradePriceIncrement);
    f.Read("IsUnlocked", IsUnlocked);
}

}  // namespace gv
