#pragma once
// AlphaFade: a timed sequence that moves a colour's alpha to a target over some game seconds.
// Start it on the component that owns (or outlives) the colour.

#include "engine/Sequence.h"
#include "engine/Vector.h"

namespace gv {

Sequence AlphaFade(Color* color, float to, float seconds);

}  // namespace gv
