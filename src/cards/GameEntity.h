#pragma once
// GameEntity: the common base of the game's board objects. It has no behaviour of its own; it
// marks a component as a board entity for the card family.

#include "engine/Component.h"

namespace gv {

class GameEntity : public Component {};

}  // namespace gv
