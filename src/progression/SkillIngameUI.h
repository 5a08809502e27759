#pragma once
// SkillIngameUI: one in-game skill button with its cooldown count ("0 / 3").

#include "engine/Component.h"

namespace gv {

class Button;
class Text;

class SkillIngameUI : public Component {
public:
    Button* ButtonSkillIcon = nullptr;
    Text* TextCooltimeCount = nullptr;

    // Finds (or adds) the children "ButtonSkillIcon" and "TextCooltimeCount".
    void Awake() override;
};

}  // namespace gv
