#pragma once
// Text: a string with colour, size and alignment pivot (0,0 bottom left .. 1,1 top right).

#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector.h"

namespace gv {

class Text : public Component {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 32;
    Vector2 pivot{0.5f, 0.5f};
    bool raycastTarget = false;

    void Load(const Fields& f) override {
        f.Read("text", text);
        f.Read("color", color);
        f.Read("fontSize", fontSize);
        f.Read("pivot", pivot);
        f.Read("raycastTarget", raycastTarget);
    }
};

}  // namespace gv
