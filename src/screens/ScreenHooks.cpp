/*
 * Hands out the World's own ScreenHooks through its service lookup.
 */
#include "screens/ScreenHooks.h"

#include "engine/World.h"

namespace gv {

ScreenHooks& ScreenHooks::Get(World& world) { return world.Service<ScreenHooks>(); }

}  // namespace gv
