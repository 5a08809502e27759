#include "screens/StageSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "screens/ScreenRefs.h"

namespace gv {

GV_REGISTER_COMPONENT(StageSelection);

void StageSelection::Load(const Fields& fields) {
    fields.Read("ImageDark", darkPath);
}

void StageSelection::Awake() {
    if (!ImageDark) ImageDark = FindWidget<Image>(Owner(), darkPath);
}

void StageSelection::Update() {
    // The page lives on a screen-space canvas: its position and the screen are both in pixels.
    float middle = static_cast<float>(GetWorld().GetScreen().width) * 0.5f;
    float d = std::fabs(middle - Owner().WorldPosition().x);
    float scale = std::clamp(kFullScale - d * scaleFactor, 0.0f, kFullScale);
    GetTransform().localScale = {scale, scale, scale};
    if (ImageDark) ImageDark->color.a = std::clamp(d * colorFactor / 255, 0.0f, kMaxDark);
}

}  // namespace gv
