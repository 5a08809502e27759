#pragma once
// SkillUIController: the skill screen. Entry i of the list shows skill i of the catalogue, the
// row of equipped-skill pictures shows the equipped skills in their stored order, and the gold
// text follows the purse. Redrawn every frame.

#include <vector>

#include "engine/Component.h"

namespace gv {

class Image;
class Skill;
class SkillDetailUIController;
class SkillUI;
class Text;

class SkillUIController : public Component {
  public:
    std::vector<SkillUI*> SkillButtons;
    std::vector<Image*> ImageEquipedSkills;
    Text* TextGold = nullptr;
    SkillDetailUIController* Detail = nullptr;

    // Finds the list ("SkillList"), the equipped row ("EquipedSkills"), "TextGold" and the
    // detail view; the detail starts closed.
    void Awake() override;
    void Update() override;
    void OnClickSkill(Skill* skill);
};

}  // namespace gv
