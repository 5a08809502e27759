#pragma once
// BackKeyHold: marks a panel of a question the player must answer with its own buttons (the
// privacy popup). While such a panel is shown the back key belongs to it and does nothing: the
// quit dialog, the screens below and their close buttons leave the press alone. A panel shrunk
// to nothing (a frame waiting for its turn) holds nothing.

#include "engine/Component.h"

namespace gv {

class World;

class BackKeyHold : public Component {
public:
    // Some shown panel holds the back key.
    static bool HoldsBackKey(World& world);
};

}  // namespace gv
