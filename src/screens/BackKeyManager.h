#pragma once
// BackKeyManager: what the back key (Escape) and Backspace do when no screen takes them: open the
// quit dialog. A BackButtonListener that handled the press interrupts it for that press.

#include "engine/Component.h"

namespace gv {

class BackKeyManager : public Component {
public:
    static BackKeyManager* Instance();

    bool isInterrupted = false;
    GameObject* CanvasQuit = nullptr;  // the quit dialog, may be absent

    void Awake() override;
    void LateUpdate() override;

    void Interrupt();
    // Opens the quit dialog (or closes it when open).
    void BackKeyPressed();

private:
    void Check();
};

// BackButtonListener: lets a screen's close button answer the back key. On a press every
// listener of the scene with index >= 0 clicks its button, then the manager is interrupted.
class BackButtonListener : public Component {
public:
    int index = 0;

    void Load(const Fields& fields) override;
    void Update() override;
    void BackKeyPressed();
};

// True when the back key or Backspace went down this frame, counted once per key.
int BackKeyPressesThisFrame(World& world);

}  // namespace gv
