#pragma once
// AdWiring: binds the scene flow's advertising calls to the ad manager, and the ad manager's
// notices (analytics pairs, a granted reward) to the attribution bridge and the balance manager.

namespace gv {

class AdManager;
class World;

void InstallAdWiring(World& world, AdManager& ads);

}  // namespace gv
