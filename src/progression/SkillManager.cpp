/*
 * Builds the skill list from a catalogue document, lays the stored levels and the stored equipped
 * set over it, and moves the cooldown counters of the equipped skills. SkillList owns the Skill
 * objects, while equipedSkills and the button handlers hold raw pointers to them, so clearing the
 * list leaves those pointers stale. A skill's position in SkillList is its identity in storage, so
 * reordering the catalogue would reassign stored levels and slots. Counters rise towards cooltime,
 * and a skill is ready once it gets there.
 */
#include "progression/SkillManager.h"

#include <algorithm>

#include "board/GameWiring.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SkillDataManager.h"
#include "progression/SkillIngameUI.h"

namespace gv {

GV_REGISTER_COMPONENT(SkillManager);

SkillManager* SkillManager::Instance() {
    return InstanceOf<SkillManager>();
}

void SkillManager::Load(const Fields& f) {
    f.Read("SkillCatalogue", SkillCatalogue);
}

void SkillManager::Awake() {
    // The catalogue has to come first: stored levels and equipped slots are both positions in
    // SkillList.
    LoadCatalogue();
    ApplyStoredLevels();
    LoadEquipedSkills();
    ClaimSingleInstance(this, true);
    InstallGameWiring(GetWorld());
}

void SkillManager::LoadCatalogue() {
    SkillList.clear();
    const ResourceLibrary* library = GetWorld().GetResources().Library();
    const Json* document = library ? library->Document(SkillCatalogue) : nullptr;
    if (!document) {
        Log::Error("Catalogue \"" + SkillCatalogue + "\" is missing; it stays empty");
        return;
    }
    const std::string& file = library->FileOf(SkillCatalogue);
    Fields top(*document, file, "");
    // Fail throws, so the code below can rely on "Skills" being an array.
    if (!document->contains("Skills") || !document->at("Skills").is_array())
        top.Fail("Skills", "a list of skills");
    const Json& list = document->at("Skills");
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object()) top.Fail("Skills", "a list of objects");
        Fields entry(list[i], file, "Skills[" + std::to_string(i) + "]");
        std::string kind;
        entry.Read("SkillKind", kind);
        std::unique_ptr<Skill> skill = Skill::Create(kind);
        // An unknown kind yields a null skill, so it must be rejected before Load is called on it.
        if (!skill)
            entry.Fail("SkillKind", "one of the skill kinds the game knows, not \"" + kind + "\"");
        skill->Load(entry);
        SkillList.push_back(std::move(skill));
    }
}

// Compares addresses, so null or a skill from outside the list gives -1, the same value that marks
// an empty slot in the record.
int SkillManager::IndexOf(const Skill* skill) const {
    for (size_t i = 0; i < SkillList.size(); ++i)
        if (SkillList[i].get() == skill) return static_cast<int>(i);
    return -1;
}

void SkillManager::ApplyStoredLevels() {
    if (!SkillDataManager::Loaded()) return;
    const std::vector<int>& levels = SkillDataManager::Levels();
    // Stops at the shorter of the two lists; skills without a stored level keep the one they have.
    // The inner max keeps the clamp bounds in order if MaxLevel is negative. With MaxLevel 5, a
    // stored 8 becomes 5 and a stored -2 becomes 0.
    for (size_t i = 0; i < levels.size() && i < SkillList.size(); ++i) {
        Skill& skill = *SkillList[i];
        // A level the catalogue no longer allows is cut to its limit.
        skill.Level = std::clamp(levels[i], 0, std::max(0, skill.MaxLevel));
    }
}

void SkillManager::StoreLevels() {
    std::vector<int>& levels = SkillDataManager::Levels();
    // The stored list is rebuilt from the catalogue, so levels at positions past its end are
    // dropped.
    levels.clear();
    for (const auto& skill : SkillList) levels.push_back(skill->Level);
    SkillDataManager::SaveSkillData();
}

void SkillManager::LoadEquipedSkills() {
    equipedSkills.clear();
    for (int index : SaveDataManager::Data().EquipedSkillIndex) {
        // A position the catalogue does not have (a damaged or older record) is an empty slot.
        if (index < 0 || index >= static_cast<int>(SkillList.size())) continue;
        Skill* skill = SkillList[static_cast<size_t>(index)].get();
        // Repeats and surplus entries are skipped and gaps close up: with five skills, a stored
        // {-1, 4, 4} gives one equipped skill, the one at position 4.
        if (!IsEquiped(skill) && equipedSkills.size() < kSlots) equipedSkills.push_back(skill);
    }
}

void SkillManager::StoreEquipedSkills() {
    // Starts with each slot empty, so a single equipped skill at position 4 is stored as {4, -1,
    // -1}.
    std::vector<int> stored(kSlots, -1);
    for (size_t i = 0; i < equipedSkills.size() && i < stored.size(); ++i)
        stored[i] = IndexOf(equipedSkills[i]);
    SaveDataManager::Data().EquipedSkillIndex = stored;
    SaveDataManager::SaveData();
}

void SkillManager::EquipSkill(Skill* skill) {
    if (skill && HasEmptySkillPlace() && !IsEquiped(skill)) equipedSkills.push_back(skill);
    // Runs even when the skill was refused, which just rewrites the unchanged set.
    StoreEquipedSkills();
}

void SkillManager::UnequipSkill(Skill* skill) {
    // Later skills move up one slot; a skill that is not equipped changes nothing.
    std::erase(equipedSkills, skill);
    StoreEquipedSkills();
}

bool SkillManager::IsEquiped(const Skill* skill) const {
    return std::find(equipedSkills.begin(), equipedSkills.end(), skill) != equipedSkills.end();
}

bool SkillManager::HasEmptySkillPlace() const {
    return equipedSkills.size() < kSlots;
}

std::vector<Skill*> SkillManager::GetUnlockedSkill() const {
    std::vector<Skill*> unlocked;
    for (const auto& skill : SkillList)
        if (skill->IsUnlocked) unlocked.push_back(skill.get());
    return unlocked;
}

void SkillManager::ResetSkillData() {
    // The count starts at 1, so a skill with cooltime 1 is ready at once and one with cooltime 3
    // after two turns.
    for (Skill* skill : equipedSkills) skill->currentCooltime = 1;
    CooltimeChanged.Invoke();
}

void SkillManager::SkillCooltimeBehave() {
    for (Skill* skill : equipedSkills)
        if (skill->currentCooltime < skill->cooltime) skill->currentCooltime += 1;
    // Raised after the loop, so listeners see the whole set already advanced.
    CooltimeChanged.Invoke();
}

void SkillManager::SetIngameSkill(Skill* skill, SkillIngameUI* button) {
    if (!skill || !button) return;
    if (button->TextCooltimeCount)
        button->TextCooltimeCount->text =
            std::to_string(skill->currentCooltime) + " / " + std::to_string(skill->cooltime);
    if (Button* press = button->ButtonSkillIcon) {
        if (Image* icon = press->GetComponent<Image>()) icon->sprite = skill->SpriteSkillIcon;
        // Worked out at the moment of the call, so a later counter change shows only when this
        // method runs again.
        press->interactable = skill->currentCooltime >= skill->cooltime;
        // The handler keeps the raw pointer, so the skill must outlive the listener.
        press->onClick.SetListener([skill] { skill->SkillEffect(); });
    }
}

}  // namespace gv
