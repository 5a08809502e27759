#pragma once
// ResumeDialog: the main menu's offer to continue a stage the game was killed in, or to give it
// up. Shown only while an unfinished stage's journal waits in the data directory; continuing
// rebuilds the stage exactly as it was after its last completed turn.

#include "engine/Component.h"

namespace gv {

class ResumeDialog : public Component {
  public:
    // When the menu is built, once the dialog's children exist: hidden without an unfinished
    // stage, else naming it. Decided at Start, the menu's first frame drew the dialog with no
    // stage named, on a first start too, before it hid.
    void Awake() override;
    void Continue();
    void GiveUp();
};

}  // namespace gv
