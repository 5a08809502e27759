#include "integration/ServiceStart.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "integration/AdManager.h"
#include "service/CrossPromotion.h"
#include "service/OrvaneLibrary.h"

namespace gv {

GV_REGISTER_COMPONENT(ServiceStart);

void ServiceStart::Awake() {
    // The library's objects outlive scenes: a second splash (a restart) must not build them again.
    if (!Orvane::CrossPromotion::Instance()) Orvane::OrvaneLibrary::Build(GetWorld());
    AdManager::Instance();
}

}  // namespace gv
