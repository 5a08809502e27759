#pragma once
// Canvas: the root of a screen of UI. Drawn when enabled, above canvases of lower sorting order.

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gv {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    void Load(const Fields& f) override { f.Read("sortingOrder", sortingOrder); }
};

}  // namespace gv
