#pragma once
// TextIcon: a small picture beside a label (the sword by a card's attack, the heart by its
// health) that shows only while the parent's text says something, so cards without an attack
// carry no empty sword.

#include "engine/Component.h"

namespace gv {

class TextIcon : public Component {
public:
    void LateUpdate() override;
};

}  // namespace gv
