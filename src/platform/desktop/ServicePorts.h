#pragma once
// Installs the desktop adapters of the service client and the ad manager on a World: HTTPS over
// libcurl, PNG pictures, the process locale, the desktop platform bridge and the house ad SDK.
// Needs the file and preference ports installed first.

namespace gv {

class World;

void InstallServicePorts(World& world);

}  // namespace gv
