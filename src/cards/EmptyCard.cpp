/*
 * Lets the player step into a blank cell: the card shrinks, then MoveInto runs.
 */
#include "cards/EmptyCard.h"

#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"

namespace gv {

GV_REGISTER_COMPONENT(EmptyCard);

Action EmptyCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] { kit::MoveInto(*this, position); });
}

}  // namespace gv
