#pragma once
// ButtonMessage: binds a button of a scene template to a method reachable by name on another
// object of the scene ("SceneController" / "MoveSceneShop"), so scenes wire their buttons in
// data rather than in code.

#include <string>

#include "engine/Component.h"

namespace gv {

class ButtonMessage : public Component {
  public:
    std::string Target;  // name or path of the receiving object; this object when empty
    std::string Method;

    void Load(const Fields& fields) override;
    void Awake() override;
    // Sends the message; false (and one log line) when nothing took it.
    bool Send();
};

}  // namespace gv
