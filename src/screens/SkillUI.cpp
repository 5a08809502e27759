/*
 * Finds the entry's widgets once in Awake and repaints them from a skill on each Show call, so
 * Awake has to run first. A missing icon, text or button is skipped.
 */
#include "screens/SkillUI.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/Skill.h"
#include "screens/ScreenRefs.h"

namespace gv {

GV_REGISTER_COMPONENT(SkillUI);

void SkillUI::Awake() {
    ImageIcon = FindWidget<Image>(Owner(), "ImageIcon");
    TextLevel = FindWidget<Text>(Owner(), "TextLevel");
    TextName = FindWidget<Text>(Owner(), "TextName");
    ImageLock = Owner().Find("ImageLock");
    ImageEquiped = Owner().Find("ImageEquiped");
    Button_ = GetComponent<Button>();
}

void SkillUI::Show(Skill& skill, std::function<void()> onTap) {
    if (ImageIcon) ImageIcon->sprite = skill.SpriteSkillIcon;
    if (TextLevel) TextLevel->text = "Lv." + std::to_string(skill.Level);
    if (TextName) TextName->text = skill.SkillName;
    SetShown(ImageEquiped, false);
    SetShown(ImageLock, !skill.IsUnlocked);
    if (!Button_) return;
    Button_->interactable = skill.IsUnlocked;
    // Set rather than added, because Show runs again every frame and handlers would otherwise pile
    // up.
    if (skill.IsUnlocked)
        Button_->onClick.SetListener(std::move(onTap));
    else
        Button_->onClick.RemoveAllListeners();
}

}  // namespace gv
