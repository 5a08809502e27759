#pragma once
// CanvasGroup: one alpha for a whole branch of the object tree. The front end multiplies every
// picture and text under it by the alpha, so fading a panel fades all it holds.

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gv {

class CanvasGroup : public Component {
public:
    float alpha = 1;

    void Load(const Fields& f) override { f.Read("alpha", alpha); }
};

}  // namespace gv
