#pragma once
// TextAnimator: sits on the turn counter's animated text and forwards the animation's
// "SetTextTurnCount" event to the game controller, which rewrites the turn texts then.

#include "engine/Component.h"

namespace gv {

class TextAnimator : public Component {
  public:
    void Awake() override;
    void SetTextTurnCount();
};

}  // namespace gv
