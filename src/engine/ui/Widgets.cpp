// Makes the UI widgets available to templates by class name.
#include "engine/ComponentFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace gv {

GV_REGISTER_COMPONENT(RectTransform);
GV_REGISTER_COMPONENT(Canvas);
GV_REGISTER_COMPONENT(Image);
GV_REGISTER_COMPONENT(RawImage);
GV_REGISTER_COMPONENT(Text);
GV_REGISTER_COMPONENT(Outline);
GV_REGISTER_COMPONENT(Button);
GV_REGISTER_COMPONENT(Toggle);
GV_REGISTER_COMPONENT(ScrollView);
GV_REGISTER_COMPONENT(InputField);

}  // namespace gv
