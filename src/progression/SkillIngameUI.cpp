/*
 * Makes sure a skill button has its icon button and its cooldown text, using what is already
 * assigned, then a child of the expected name, then a newly created one.
 */
#include "progression/SkillIngameUI.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gv {

GV_REGISTER_COMPONENT(SkillIngameUI);

void SkillIngameUI::Awake() {
    GameObject& owner = Owner();
    if (!ButtonSkillIcon) {
        GameObject* child = owner.Find("ButtonSkillIcon");
        if (!child) child = &GetWorld().CreateObject("ButtonSkillIcon", &owner);
        ButtonSkillIcon = child->GetComponent<Button>();
        if (!ButtonSkillIcon) ButtonSkillIcon = &child->AddComponent<Button>();
        // The button row draws the skill's icon on an Image that sits on the button's own object.
        if (!child->GetComponent<Image>()) child->AddComponent<Image>();
    }
    if (!TextCooltimeCount) {
        GameObject* child = owner.Find("TextCooltimeCount");
        if (!child) child = &GetWorld().CreateObject("TextCooltimeCount", &owner);
        TextCooltimeCount = child->GetComponent<Text>();
        if (!TextCooltimeCount) TextCooltimeCount = &child->AddComponent<Text>();
    }
}

}  // namespace gv
