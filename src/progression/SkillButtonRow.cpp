/*
 * Keeps the row of skill buttons in step with the equipped skills. Start collects the child
 * buttons, subscribes to the cooldown event and draws once; after that each event runs Refresh,
 * which resets every button before the skill manager sets up those in use.
 */
#include "progression/SkillButtonRow.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/SkillIngameUI.h"
#include "progression/SkillManager.h"

namespace gv {

GV_REGISTER_COMPONENT(SkillButtonRow);

namespace {
const Color kCoolingTint{0.45f, 0.45f, 0.45f, 1};
}  // namespace

void SkillButtonRow::Start() {
    ButtonEquipedSkill.clear();
    for (GameObject* child : Owner().Children())
        if (auto* button = child->GetComponent<SkillIngameUI>())
            ButtonEquipedSkill.push_back(button);
    if (SkillManager* skills = SkillManager::Instance())
        listener = skills->CooltimeChanged.AddListener([this] { Refresh(); });
    Refresh();
}

void SkillButtonRow::OnDestroy() {
    // The listener captures this row, so it must be gone before the row is. An id of 0 means
    // nothing was subscribed.
    if (SkillManager* skills = SkillManager::Instance(); skills && listener)
        skills->CooltimeChanged.RemoveListener(listener);
    listener = 0;
}

void SkillButtonRow::Refresh() {
    SkillManager* skills = SkillManager::Instance();
    // Gives the reference below a lasting empty list to bind to when there is no manager; all
    // buttons are then hidden.
    static const std::vector<Skill*> none;
    const std::vector<Skill*>& equipped = skills ? skills->GetEquipedSkill() : none;
    for (size_t i = 0; i < ButtonEquipedSkill.size(); ++i) {
        SkillIngameUI* button = ButtonEquipedSkill[i];
        if (Button* press = button->ButtonSkillIcon) {
            if (Image* icon = press->GetComponent<Image>()) icon->sprite.clear();
            // Refresh runs many times on the same buttons, so old press handlers are dropped
            // before new ones can be added.
            press->onClick.RemoveAllListeners();
            press->interactable = false;
        }
        if (button->TextCooltimeCount) button->TextCooltimeCount->text.clear();
        const bool used = i < equipped.size();
        if (button->Owner().ActiveSelf() != used) button->Owner().SetActive(used);
        if (!used) continue;
        // The manager cannot be null here, since a used button needs a non-empty list. The button
        // was disabled above, so the tint below shows white only if this call enabled it again.
        skills->SetIngameSkill(equipped[i], button);
        // A skill still cooling down is drawn dim, so its state does not rest on the count alone.
        if (Button* press = button->ButtonSkillIcon)
            if (Image* icon = press->GetComponent<Image>())
                icon->color = press->interactable ? Color::White() : kCoolingTint;
    }
}

}  // namespace gv
