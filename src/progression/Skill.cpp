#include "progression/Skill.h"

#include "board/CardAnimationManager.h"
#include "engine/Fields.h"
#include "persistence/SaveDataManager.h"
#include "progression/SkillManager.h"

namespace gv {

void Skill::SkillEffect() {
    CardAnimationManager* gate = CardAnimationManager::Instance();
    if (gate && gate->IsPlayingAnimation()) return;
    currentCooltime = 0;
    SkillManager* manager = SkillManager::Instance();
    if (manager && manager->StayTurn) manager->StayTurn();
}

void Skill::UpgradeSkill() {
    if (Level >= MaxLevel) return;
    gv::SaveData& record = SaveDataManager::Data();
    long long price = static_cast<long long>(Level) * UpgradePriceIncrement;
    if (record.Gold < price) return;
    record.Gold -= static_cast<int>(price);
    Level += 1;
}

bool Skill::IsUpgradeable() const {
    return SaveDataManager::Data().Gold >= static_cast<long long>(Level) * UpgradePriceIncrement;
}

void Skill::Load(const Fields& f) {
    f.Read("SkillName", SkillName);
    if (SkillName.empty()) f.Fail("SkillName", "a skill name");
    f.Read("SpriteSkillIcon", SpriteSkillIcon);
    f.Read("cooltime", cooltime);
    f.Read("currentCooltime", currentCooltime);
    f.Read("Level", Level);
    f.Read("MaxLevel", MaxLevel);
    f.Read("UpgradePriceIncrement", UpgradePriceIncrement);
    f.Read("IsUnlocked", IsUnlocked);
}

}  // namespace gv
