#pragma once
// Canvas: the root of a screen of UI. Drawn when enabled, above canvases of lower sorting order.
// Its children are laid out in screen pixels, or, with a reference resolution, in a rectangle of
// that size scaled to fit the screen and centred on it (a layout made for another screen size).

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector.h"

namespace gv {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{0, 0};  // 0 x 0: the screen's own pixels

    void Load(const Fields& f) override {
        f.Read("sortingOrder", sortingOrder);
        f.Read("referenceResolution", referenceResolution);
    }
};

}  // namespace gv
