#include "integration/ServiceStart.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "integration/AdManager.h"
#include "integration/AttributionInit.h"
#include "service/CrossPromotion.h"
#include "service/OrvaneLibrary.h"

namespace gv {

GV_REGISTER_COMPONENT(ServiceStart);

void ServiceStart::Awake() {
    // The library's objects outlive scenes: a second splash (a restart) must not build them again.
    if (Orvane::CrossPromotion::Instance()) return;
    World& world = GetWorld();
    Orvane::OrvaneLibrary library = Orvane::OrvaneLibrary::Build(world);
    // The outside SDKs wait, switched off, until the privacy question is answered: the popup
    // switches their holder on once, and each of them then starts and stays for the whole run.
    world.CreateObject("AttributionInit", library.thirdParties).AddComponent<AttributionInit>();
    world.CreateObject("AdManager", library.thirdParties).AddComponent<AdManager>();
}

}  // namespace gv
