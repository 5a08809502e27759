#pragma once
// ResumeDialog: the main menu's offer to continue a stage the game was killed in, or to give it
// up. Shown only while an unfinished stage's journal waits in the data directory; continuing
// rebuilds the stage exactly as it was after its last completed turn.

#include "engine/Component.h"

namespace gv {

class ResumeDialog : public Component {
  public:
    // Before the menu's first frame, once the dialog's children exist.
    void Start() override;
    void Continue();
    void GiveUp();
};

}  // namespace gv
