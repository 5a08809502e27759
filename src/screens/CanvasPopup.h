#pragma once
// CanvasPopup: shows and hides one popup panel, optionally through its "Increase" animation.

#include "engine/Component.h"

namespace gv {

class Animator;

class CanvasPopup : public Component {
public:
    std::string targetPanelPath;  // child path of the panel; this object when empty
    GameObject* TargetPanel = nullptr;

    void Load(const Fields& fields) override;
    void Awake() override;

    void EnableCanvas();
    void DisableCanvas();
    void PlayEnableAnimation();
    void PlayDisableAnimation();

private:
    Animator* animator = nullptr;
};

}  // namespace gv
