#pragma once
// SkillButtonRow: the in-game row of skill buttons (the SkillIngameUI children, in order). It
// redraws whenever the skills' cooldowns change — at the stage start, after every completed
// turn and after a use — by clearing every button and preparing one per equipped skill in
// order; a button without a skill is hidden.

#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace gv {

class SkillIngameUI;

class SkillButtonRow : public Component {
  public:
    std::vector<SkillIngameUI*> ButtonEquipedSkill;

    void Start() override;
    void OnDestroy() override;
    void Refresh();

  private:
    uint64_t listener = 0;
};

}  // namespace gv
