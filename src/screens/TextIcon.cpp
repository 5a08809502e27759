#include "screens/TextIcon.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gv {

GV_REGISTER_COMPONENT(TextIcon);

void TextIcon::LateUpdate() {
    Image* image = GetComponent<Image>();
    GameObject* parent = Owner().Parent();
    Text* label = parent ? parent->GetComponent<Text>() : nullptr;
    if (image && label) image->SetEnabled(!label->text.empty() && label->color.a > 0);
}

}  // namespace gv
