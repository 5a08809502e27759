#pragma once
// RectTransform: where a UI element sits inside its parent rectangle. The front end lays it
// out; the game only reads and writes these numbers.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector.h"

namespace gv {

class RectTransform : public Component {
public:
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};

    void Load(const Fields& f) override {
        f.Read("anchoredPosition", anchoredPosition);
        f.Read("sizeDelta", sizeDelta);
        f.Read("pivot", pivot);
        f.Read("anchorMin", anchorMin);
        f.Read("anchorMax", anchorMax);
    }
};

}  // namespace gv
