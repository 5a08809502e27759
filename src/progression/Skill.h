#pragma once
// Skill: one active ability of the skill catalogue (data/Catalogues/Skills.json). Up to three
// are equipped and shown as in-game buttons with a cooldown counted in turns. A skill's position
// in the catalogue is its identity in the game record; levels, unlock marks and cooldowns live
// in memory only.

#include <memory>
#include <string>

namespace gv {

class Fields;

class Skill {
public:
    virtual ~Skill() = default;

    std::string SkillName;
    std::string SpriteSkillIcon;
    // What the skill does in play ("" for nothing beyond the cooldown) and its description.
    std::string SkillKind;
    std::string SkillDesc;
    // Strength of the effect at level 1 and what each further level adds.
    int Power = 0;
    int PowerPerLevel = 0;
    int cooltime = 1;
    int currentCooltime = 2;
    int Level = 0;
    int MaxLevel = 1;
    int UpgradePriceIncrement = 0;
    bool IsUnlocked = false;

    // Uses the skill: ignored while cards animate; otherwise restarts the cooldown and asks the
    // game controller to stay in place (which takes no turn).
    virtual void SkillEffect();
    // Buys one level with gold when below MaxLevel; does not save the record.
    void UpgradeSkill();
    bool IsUpgradeable() const;
    bool IsMaxLevel() const { return Level + 1 >= MaxLevel; }
    void Unlock() { IsUnlocked = true; }
    // The effect's strength at the current level (levels below 1 count as 1).
    int GetSkillPower() const;

    // A skill of the kind named in the catalogue; nullptr for a kind the game does not know.
    static std::unique_ptr<Skill> Create(const std::string& kind);

    // Reads the authored fields of one catalogue entry; throws DataError.
    void Load(const Fields& fields);
};

}  // namespace gv
