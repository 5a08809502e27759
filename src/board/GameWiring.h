#pragma once
// GameWiring: connects the rules core with the managers that live beside it (sound, stats,
// weapons, skills). Every connection looks its partner up when it is used, so no manager ever
// holds a pointer to another that a scene change may have destroyed.

namespace gv {

class World;

// Installs the rules' hooks and the managers' callbacks into the game controller. Called by
// the persistent managers and the game controller when they wake; installing twice is harmless.
void InstallGameWiring(World& world);

}  // namespace gv
