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
    // Whether a popup's panel is open: it covers the board, so the board takes no keys.
    static bool AnyOpen(const World& world);

private:
    Animator* animator = nullptr;
};

}  // namespace gv
