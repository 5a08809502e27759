/*
 * Registers CanvasGroup with the component factory, so templates can name it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ComponentFactory.h"

namespace gv {

GV_REGISTER_COMPONENT(CanvasGroup);

}  // namespace gv
