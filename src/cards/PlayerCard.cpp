#include "cards/PlayerCard.h"

#include "engine/ComponentFactory.h"

namespace gv {

GV_REGISTER_COMPONENT(PlayerCard);

Action PlayerCard::Interact(Vector2Int) {
    return {};
}

void PlayerCard::Behave() {
    PosionTick();
}

}  // namespace gv
