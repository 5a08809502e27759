/*
 * Shows the image on its own object only while the parent's text is non-empty and not fully
 * transparent.
 */
#include "screens/TextIcon.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gv {

GV_REGISTER_COMPONENT(TextIcon);

void TextIcon::LateUpdate() {
    GameObject* parent = Owner().Parent();
    // Without a parent both pointers start out null, so the flag marks the first lookup.
    if (!found || foundUnder != parent) {
        image = GetComponent<Image>();
        label = parent ? parent->GetComponent<Text>() : nullptr;
        foundUnder = parent;
        found = true;
    }
    if (image && label) image->SetEnabled(!label->text.empty() && label->color.a > 0);
}

}  // namespace gv
