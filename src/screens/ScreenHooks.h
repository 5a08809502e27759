#pragma once
// ScreenHooks: the few calls screens make into the game session, set by the session when it
// exists. Until then they do nothing, so a screen works on its own (menus, tests).

#include <functional>

namespace gv {

class World;

struct ScreenHooks {
    std::function<void(int)> tutorialNextStep = [](int) {};

    // The hooks of the World (one set per World).
    static ScreenHooks& Get(World& world);
};

}  // namespace gv
