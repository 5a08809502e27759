#pragma once
// Outline: a rim drawn around the text of the same object, so numbers stay legible on busy
// pictures and at phone size. The front end draws it; the game only sets the numbers.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector.h"

namespace gv {

class Outline : public Component {
public:
    Color effectColor{0.08f, 0.06f, 0.1f, 1};
    int effectDistance = 2;  // rim width in text pixels at scale 1

    void Load(const Fields& f) override {
        f.Read("effectColor", effectColor);
        f.Read("effectDistance", effectDistance);
    }
};

}  // namespace gv
