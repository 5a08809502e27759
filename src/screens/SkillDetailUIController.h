#pragma once
// SkillDetailUIController: the detail view of one skill: its level, the value now and after
// the next level, the upgrade price, and the upgrade, equip and unequip buttons. Every button
// calls the skill manager and redraws the view.

#include "engine/Component.h"

namespace gv {

class Button;
class Image;
class Skill;
class Text;

class SkillDetailUIController : public Component {
  public:
    Skill* CurrentSkill = nullptr;
    Image* ImageIcon = nullptr;
    Text* TextName = nullptr;
    Text* TextLevel = nullptr;
    Text* TextDescription = nullptr;  // what the skill does
    Text* TextCurrent = nullptr;
    Text* TextNext = nullptr;
    Text* TextPrice = nullptr;
    Button* ButtonUpgrade = nullptr;
    Button* ButtonEquip = nullptr;
    Button* ButtonUnequip = nullptr;

    void Awake() override;
    // Follows the purse and the equipped set while open.
    void Update() override { Draw(); }
    // Opens the view on the skill and draws it.
    void ShowSkillDetail(Skill* skill);
    void EquipSkill();
    void UnequipSkill();
    void OnClickUpgrade();
    void Close();

  private:
    void Draw();
};

}  // namespace gv
