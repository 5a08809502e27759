#pragma once
// SplashScript: the first scene. Loads the save record, then fades (long form) to "Main". While
// the splash is shown still it reads the menu's templates, so the menu's first frame does not.

#include <cstddef>

#include "engine/Component.h"

namespace gv {

class SplashScript : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    size_t menuRead = 0;  // how many of the menu's templates have been read
};

}  // namespace gv
