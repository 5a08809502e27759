/*
 * Polls the save record and the skill manager every frame and copies what it finds into the
 * widgets Awake collected, so nothing has to announce a change. A tap on an entry goes through
 * OnClickSkill to the detail view. Without a skill manager only the gold text is refreshed.
 */
#include "screens/SkillUIController.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "progression/SkillManager.h"
#include "screens/MenuArt.h"
#include "screens/ScreenRefs.h"
#include "screens/SkillDetailUIController.h"
#include "screens/SkillUI.h"

namespace gv {

GV_REGISTER_COMPONENT(SkillUIController);

void SkillUIController::Awake() {
    GameObject& self = Owner();
    if (GameObject* list = self.Find("SkillList"))
        for (GameObject* child : list->Children())
            if (auto* entry = child->GetComponent<SkillUI>()) SkillButtons.push_back(entry);
    if (GameObject* row = self.Find("EquipedSkills"))
        for (GameObject* child : row->Children())
            if (auto* image = child->GetComponent<Image>()) ImageEquipedSkills.push_back(image);
    TextGold = FindNamedWidget<Text>(self, "TextGold");
    Detail = self.GetComponentInChildren<SkillDetailUIController>(true);
    if (Detail) Detail->Close();
}

void SkillUIController::Update() {
    if (TextGold) TextGold->text = std::to_string(SaveDataManager::Data().Gold);
    SkillManager* skills = SkillManager::Instance();
    if (!skills) return;
    // Entries beyond the catalogue are switched off: with 8 entries and 5 skills, entries 5 to 7
    // go inactive.
    for (size_t i = 0; i < SkillButtons.size(); ++i) {
        bool has = i < skills->SkillList.size();
        SkillButtons[i]->Owner().SetActive(has);
        if (!has) continue;
        Skill* skill = skills->SkillList[i].get();
        SkillButtons[i]->Show(*skill, [this, skill] { OnClickSkill(skill); });
    }
    // Blanked first, so a slot whose skill was unequipped doesn't keep its old picture.
    for (Image* image : ImageEquipedSkills) {
        image->sprite.clear();
        image->SetEnabled(false);
    }
    const std::vector<Skill*>& equipped = skills->GetEquipedSkill();
    // Stops at the shorter list: 4 equipped skills and 3 pictures fill 3.
    for (size_t i = 0; i < equipped.size() && i < ImageEquipedSkills.size(); ++i) {
        ImageEquipedSkills[i]->sprite = SkillIcon(*equipped[i]);
        ImageEquipedSkills[i]->SetEnabled(true);
    }
}

void SkillUIController::OnClickSkill(Skill* skill) {
    if (Detail) Detail->ShowSkillDetail(skill);
}

}  // namespace gv
