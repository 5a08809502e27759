#include "platform/sdl/SdlParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/World.h"
#include "platform/sdl/SpriteTextures.h"
#include "presentation/ParticleSystem.h"

namespace gv {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void DrawParticles(SDL_Renderer* renderer, SpriteTextures& sprites, const World& world, Vector2 screen) {
    const Camera* camera = world.FindObjectOfType<Camera>();
    for (const ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
        if (!system->IsActiveAndEnabled() || system->Particles().empty()) continue;
        const bool canvas = system->OnCanvas();
        const float ppu = canvas || !camera ? 1.0f : camera->PixelsPerUnit(screen);
        SDL_Texture* texture = sprites.Get(system->picture);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const ParticleSystem::Particle& p : system->Particles()) {
            Vector2 at = system->PointOf(p);
            Vector2 point = !canvas && camera ? camera->WorldToScreenPoint({at.x, at.y, 0}, screen)
                                              : Vector2{screen.x / 2 + at.x, screen.y / 2 - at.y};
            float size = system->SizeOf(p) * ppu;
            Color c = system->ColorOf(p);
            if (size < 0.5f || c.a <= 0.0f) continue;
            // Whole pixels: the software renderer copies aligned rectangles fastest.
            SDL_Rect rect{static_cast<int>(std::lround(point.x - size / 2)),
                          static_cast<int>(std::lround(point.y - size / 2)),
                          std::max(1, static_cast<int>(std::lround(size))),
                          std::max(1, static_cast<int>(std::lround(size)))};
            if (texture) {
                SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
                SDL_SetTextureAlphaMod(texture, Channel(c.a));
                SDL_RenderCopy(renderer, texture, nullptr, &rect);
            } else {
                SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
                SDL_RenderFillRect(renderer, &rect);
            }
        }
    }
}

}  // namespace gv
