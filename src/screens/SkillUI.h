#pragma once
// SkillUI: one entry of the skill list: the skill's icon and level, a lock picture while the
// skill is locked and an equipped mark (kept hidden). Tapping an unlocked entry opens its detail.

#include <functional>

#include "engine/Component.h"

namespace gv {

class Button;
class Image;
class Skill;
class Text;

class SkillUI : public Component {
  public:
    Image* ImageIcon = nullptr;
    Text* TextLevel = nullptr;
    Text* TextName = nullptr;  // may be absent
    GameObject* ImageLock = nullptr;
    GameObject* ImageEquiped = nullptr;
    Button* Button_ = nullptr;

    void Awake() override;
    // Shows the skill; a tap calls onTap when it is unlocked.
    void Show(Skill& skill, std::function<void()> onTap);
};

}  // namespace gv
