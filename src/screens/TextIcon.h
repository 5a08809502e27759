#pragma once
// TextIcon: a small picture beside a label (the sword by a card's attack, the heart by its
// health) that shows only while the parent's text says something, so cards without an attack
// carry no empty sword.

#include "engine/Component.h"

namespace gv {

class Image;
class Text;

class TextIcon : public Component {
public:
    void LateUpdate() override;

private:
    // Found again only when the object moves to another parent: every card carries several of
    // these, checked every frame.
    const GameObject* foundUnder = nullptr;
    bool found = false;
    Image* image = nullptr;
    Text* label = nullptr;
};

}  // namespace gv
