/*
 * Searches the current object tree on each call, so no stored flag can go stale when a panel
 * closes.
 */
#include "engine/ui/BackKeyHold.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"

namespace gv {

GV_REGISTER_COMPONENT(BackKeyHold);

bool BackKeyHold::HoldsBackKey(World& world) {
    for (BackKeyHold* hold : world.FindObjectsOfType<BackKeyHold>()) {
        Vector3 scale = hold->Owner().WorldScale();
        if (scale.x != 0 && scale.y != 0) return true;
    }
    return false;
}

}  // namespace gv
