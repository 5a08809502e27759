#pragma once
// ServiceStart: brings up the in-house service library once per run, from the first scene: its
// persistent objects (session, promotion screens, privacy popup, forced-update popup) and the
// ad manager, which keeps an interstitial and a rewarded video requested.

#include "engine/Component.h"

namespace gv {

class ServiceStart : public Component {
public:
    void Awake() override;
};

}  // namespace gv
