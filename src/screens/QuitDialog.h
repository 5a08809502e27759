#pragma once
// QuitDialog: the main menu's "leave the game?" dialog that the back key opens. Its quit button
// asks the program to end (progress is saved on the way out); its stay button, which also
// answers the back key while the dialog is open, closes it.

#include "engine/Component.h"

namespace gv {

class QuitDialog : public Component {
  public:
    void Awake() override;
    void Quit();
    void Stay();
};

}  // namespace gv
