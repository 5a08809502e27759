#pragma once
// Tapping a control where the screen layout draws it, as a player would: the tap fails the test
// when the control is not drawn or something else covers its centre.

#include "support/TestWorld.h"

namespace gv {
class GameObject;
}

namespace gv::test {

// Clicks the control's centre and steps one frame.
void TapDrawn(TestWorld& w, GameObject* control);

}  // namespace gv::test
