#pragma once
// SplashScript: the first scene. Loads the save record, then fades (long form) to "Main".

#include "engine/Component.h"

namespace gv {

class SplashScript : public Component {
public:
    void Awake() override;
    void Start() override;
};

}  // namespace gv
