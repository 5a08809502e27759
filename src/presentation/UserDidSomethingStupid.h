#pragma once
// UserDidSomethingStupid: the wrong-move marker. It follows the player's cell every frame and
// plays its "UserDidSomethingStupid" animation when the player taps its own card.

#include "engine/Component.h"

namespace gv {

class UserDidSomethingStupid : public Component {
  public:
    static UserDidSomethingStupid* Instance();
    int timesPlayed = 0;

    void Awake() override;
    void Update() override;
    void PlayAnimation();
};

}  // namespace gv
