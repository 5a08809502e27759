/*
 * Makes SetTextTurnCount callable by name and passes each call to GameManager, doing nothing while
 * there is no manager.
 */
#include "presentation/TextAnimator.h"

#include "board/GameManager.h"
#include "engine/ComponentFactory.h"

namespace gv {

GV_REGISTER_COMPONENT(TextAnimator);

void TextAnimator::Awake() {
    RegisterMethod("SetTextTurnCount", [this] { SetTextTurnCount(); });
}

void TextAnimator::SetTextTurnCount() {
    if (GameManager* gm = GameManager::Instance()) gm->SetTextTurnCount();
}

}  // namespace gv
