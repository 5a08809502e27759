#pragma once
// Image: a picture by name with a colour (alpha included) and a fill amount for radial or
// horizontal fills. Raycast targets catch pointer events for their object.

#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector.h"

namespace gv {

class Image : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    float fillAmount = 1;
    bool raycastTarget = true;
    bool preserveAspect = false;

    void Load(const Fields& f) override {
        f.Read("sprite", sprite);
        f.Read("color", color);
        f.Read("fillAmount", fillAmount);
        f.Read("raycastTarget", raycastTarget);
        f.Read("preserveAspect", preserveAspect);
    }
};

// RawImage: a texture by name (pictures fetched at run time, such as promotion art).
class RawImage : public Component {
public:
    std::string texture;
    Color color = Color::White();
    bool raycastTarget = true;

    void Load(const Fields& f) override {
        f.Read("texture", texture);
        f.Read("color", color);
        f.Read("raycastTarget", raycastTarget);
    }
};

}  // namespace gv
