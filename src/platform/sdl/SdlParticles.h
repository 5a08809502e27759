#pragma once
// SdlParticles: draws the particles of every playing ParticleSystem of a World over the frame,
// world effects placed by the camera and canvas effects in screen pixels. With a paint list (the
// software renderer drawing into a surface it can name), they go straight into its target.

#include <SDL.h>

#include "engine/Vector.h"

namespace gv {

class PaintList;
class SpriteTextures;
class World;

void DrawParticles(SDL_Renderer* renderer, SpriteTextures& sprites, PaintList* paints, const World& world,
                   Vector2 screen, Uint32 now);

}  // namespace gv
