#pragma once
// ServiceStart: brings up the in-house service library once per run, from the first scene: its
// persistent objects (session, promotion screens, privacy popup, forced-update popup) and, under
// the switched-off holder of the outside SDKs, the attribution bridge and the ad manager, which
// start only once the privacy popup has closed.

#include "engine/Component.h"

namespace gv {

class ServiceStart : public Component {
public:
    void Awake() override;
};

}  // namespace gv
