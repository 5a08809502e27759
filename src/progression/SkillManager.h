#pragma once
// SkillManager: the skill catalogue, the equipped set (at most three, stored in the game record
// as catalogue positions, -1 for an empty slot) and the in-game skill buttons' state. A
// persistent single instance. The game controller attaches StayTurn, which a used skill calls.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "progression/Skill.h"

namespace gv {

class SkillIngameUI;

class SkillManager : public Component {
public:
    static SkillManager* Instance();
    static constexpr int kSlots = 3;

    std::vector<std::unique_ptr<Skill>> SkillList;
    std::vector<Skill*> equipedSkills;
    std::string SkillCatalogue = "Catalogues/Skills";
    // Hook of the game controller: keep the player in place without taking a turn.
    std::function<void()> StayTurn;
    // After every change of the equipped skills' counters (stage start, each completed turn):
    // the in-game skill buttons redraw through SetIngameSkill.
    Event<> CooltimeChanged;

    void Load(const Fields& fields) override;
    // Reads the catalogue and the equipped set, then claims the single instance.
    void Awake() override;

    // Appends the skill when a slot is free and it is not equipped yet; stores the set.
    void EquipSkill(Skill* skill);
    void UnequipSkill(Skill* skill);
    bool IsEquiped(const Skill* skill) const;
    bool HasEmptySkillPlace() const;
    std::vector<Skill*>& GetEquipedSkill() { return equipedSkills; }
    std::vector<Skill*> GetUnlockedSkill() const;
    // Stage start: every equipped skill's counter to 1.
    void ResetSkillData();
    // One turn of cooldown for every equipped skill below its cooltime.
    void SkillCooltimeBehave();
    // Shows the skill's counter and icon on the button and makes a tap use it.
    void SetIngameSkill(Skill* skill, SkillIngameUI* button);

    int IndexOf(const Skill* skill) const;
    // The paid levels, kept in their own file: taken when the catalogue is read (and when the
    // files are loaded after this manager exists), stored after every upgrade.
    void ApplyStoredLevels();
    void StoreLevels();

private:
    void LoadCatalogue();
    void StoreEquipedSkills();
    void LoadEquipedSkills();
};

}  // namespace gv
