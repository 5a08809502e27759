#pragma once
// SdlParticles: draws the particles of every playing ParticleSystem of a World over the frame,
// world effects placed by the camera and canvas effects in screen pixels. With a blend (the
// software renderer drawing 1:1), tinted ones go straight into its target.

#include <SDL.h>

#include "engine/Vector.h"

namespace gv {

class SoftwareBlend;
class SpriteTextures;
class World;

void DrawParticles(SDL_Renderer* renderer, SpriteTextures& sprites, SoftwareBlend* blend, const World& world,
                   Vector2 screen, Uint32 now);

}  // namespace gv
