/*
 * Drives the detail panel of one skill. ShowSkillDetail stores the skill and shows the panel, and
 * Draw rebuilds every widget from that skill and the SkillManager. The equip, unequip and upgrade
 * handlers change the model first and then call Draw, so the panel keeps no second copy of the
 * state. Widgets are looked up once in Awake and may be absent, hence the null checks.
 */
#include "screens/SkillDetailUIController.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"
#include "progression/Skill.h"
#include "progression/SkillManager.h"
#include "screens/MenuArt.h"
#include "screens/ScreenRefs.h"

namespace gv {

GV_REGISTER_COMPONENT(SkillDetailUIController);

void SkillDetailUIController::Awake() {
    GameObject& self = Owner();
    ImageIcon = FindWidget<Image>(self, "ImageIcon");
    TextName = FindWidget<Text>(self, "TextName");
    TextLevel = FindWidget<Text>(self, "TextLevel");
    TextDescription = FindWidget<Text>(self, "TextDescription");
    TextCurrent = FindWidget<Text>(self, "TextCurrent");
    TextNext = FindWidget<Text>(self, "TextNext");
    TextPrice = FindWidget<Text>(self, "TextPrice");
    ButtonUpgrade = FindWidget<Button>(self, "ButtonUpgrade");
    ButtonEquip = FindWidget<Button>(self, "ButtonEquip");
    ButtonUnequip = FindWidget<Button>(self, "ButtonUnequip");
    if (ButtonUpgrade) ButtonUpgrade->onClick.AddListener([this] { OnClickUpgrade(); });
    if (ButtonEquip) ButtonEquip->onClick.AddListener([this] { EquipSkill(); });
    if (ButtonUnequip) ButtonUnequip->onClick.AddListener([this] { UnequipSkill(); });
    // Kept in a local, as nothing needs this button after its listener is bound.
    if (Button* close = FindWidget<Button>(self, "ButtonClose"))
        close->onClick.AddListener([this] { Close(); });
}

void SkillDetailUIController::ShowSkillDetail(Skill* skill) {
    CurrentSkill = skill;
    Owner().SetActive(true);
    Draw();
}

void SkillDetailUIController::Close() {
    // Only hides the panel: the object and its bindings stay for the next ShowSkillDetail.
    Owner().SetActive(false);
}

void SkillDetailUIController::Draw() {
    if (!CurrentSkill) return;
    Skill& skill = *CurrentSkill;
    if (ImageIcon) ImageIcon->sprite = SkillIcon(skill);
    if (TextName) TextName->text = skill.SkillName;
    if (TextDescription) TextDescription->text = skill.SkillDesc;
    if (TextCurrent) TextCurrent->text = std::to_string(skill.Level);
    // The top level is one below MaxLevel: with MaxLevel 10, level 9 already shows "Lv.MAX" and
    // cannot be upgraded, while level 8 still offers 9.
    if (skill.Level + 1 >= skill.MaxLevel) {
        if (TextLevel) TextLevel->text = "Lv.MAX";
        if (TextPrice) TextPrice->text = "Lv.MAX";
        SetShownOf(TextNext, false);
        if (ButtonUpgrade) ButtonUpgrade->interactable = false;
    } else {
        // The level the skill has, as its list entry shows it; the level it goes to is beside
        // the arrow.
        if (TextLevel) TextLevel->text = "Lv." + std::to_string(skill.Level);
        // The price grows with the current level: at level 3 with an increment of 50 it shows 150.
        if (TextPrice) TextPrice->text = std::to_string(skill.Level * skill.UpgradePriceIncrement);
        // Shown again explicitly, because an earlier skill at its top level may have hidden it.
        SetShownOf(TextNext, true);
        if (TextNext) TextNext->text = std::to_string(skill.Level + 1);
        if (ButtonUpgrade) ButtonUpgrade->interactable = skill.IsUpgradeable();
    }
    SkillManager* skills = SkillManager::Instance();
    // Exactly one of the two buttons is shown. Without a SkillManager the skill counts as not
    // equipped, so the equip button appears but cannot be pressed.
    bool equipped = skills && skills->IsEquiped(&skill);
    SetShownOf(ButtonUnequip, equipped);
    SetShownOf(ButtonEquip, !equipped);
    // Equipping needs a free place; when all are taken, the button stays visible but disabled.
    if (ButtonEquip) ButtonEquip->interactable = skills && skills->HasEmptySkillPlace();
}

void SkillDetailUIController::EquipSkill() {
    if (SkillManager* skills = SkillManager::Instance()) skills->EquipSkill(CurrentSkill);
    Draw();
}

void SkillDetailUIController::UnequipSkill() {
    if (SkillManager* skills = SkillManager::Instance()) skills->UnequipSkill(CurrentSkill);
    Draw();
}

void SkillDetailUIController::OnClickUpgrade() {
    if (!CurrentSkill) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundUpgrade();
    CurrentSkill->UpgradeSkill();
    // The new level changes the price, the next level and possibly whether another upgrade is
    // allowed, so everything is drawn again.
    Draw();
}

}  // namespace gv
