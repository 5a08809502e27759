#include "platform/sdl/SdlParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/World.h"
#include "platform/sdl/PaintList.h"
#include "platform/sdl/SpriteTextures.h"
#include "presentation/ParticleSystem.h"

namespace gv {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void DrawParticles(SDL_Renderer* renderer, SpriteTextures& sprites, PaintList* paints, const World& world,
                   Vector2 screen, Uint32 now) {
    const Camera* camera = world.FindObjectOfType<Camera>();
    const SDL_Rect bounds{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    // Put back as found: a blend mode left behind would make the next frame's full-screen
    // background fill blend every pixel.
    SDL_BlendMode before = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &before);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
        if (!system->IsActiveAndEnabled() || system->Particles().empty()) continue;
        const bool canvas = system->OnCanvas();
        const float ppu = canvas || !camera ? 1.0f : camera->PixelsPerUnit(screen);
        const SpriteTextures::Solid* solid = sprites.SolidOf(system->picture);
        const bool pictured = !solid && sprites.Get(system->picture) != nullptr;
        // Pictures go straight into the target where the renderer allows it (no copy at each size).
        const SDL_Surface* art = pictured && paints ? sprites.ArtOf(system->picture) : nullptr;
        const uint64_t identity = art ? PaintList::IdentityOf(system->picture) : 0;
        for (const ParticleSystem::Particle& p : system->Particles()) {
            Vector2 at = system->PointOf(p);
            Vector2 point = !canvas && camera ? camera->WorldToScreenPoint({at.x, at.y, 0}, screen)
                                              : Vector2{screen.x / 2 + at.x, screen.y / 2 - at.y};
            // The size moves in kSteps steps over a life, so a few copies at whole sizes serve
            // every particle: the software renderer then blends them without scaling each one.
            constexpr int kSteps = 12;
            float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            ParticleSystem::Particle step = p;
            step.age = p.lifetime * std::min(std::floor(t * kSteps) + 0.5f, float(kSteps) - 0.5f) / kSteps;
            float size = system->SizeOf(step) * ppu;
            Color c = system->ColorOf(p);
            if (size < 0.5f || c.a <= 0.0f) continue;
            int side = std::max(2, static_cast<int>(std::lround(size / 2)) * 2);
            SDL_Rect rect{static_cast<int>(std::lround(point.x)) - side / 2,
                          static_cast<int>(std::lround(point.y)) - side / 2, side, side};
            if (!SDL_HasIntersection(&rect, &bounds)) continue;
            SDL_Color tint{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
            if (tint.a == 0) continue;  // blended at alpha 0, nothing changes
            const SDL_FRect box{static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                               static_cast<float>(rect.h)};
            if (pictured && art) {
                paints->Copy(*art, box, tint, identity);
            } else if (pictured) {
                // Tinted by the renderer's colour and alpha modulation: one copy for every colour.
                SDL_Texture* texture = sprites.GetSized(system->picture, side, side, now);
                auto draw = [renderer, texture, tint, rect] {
                    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
                    SDL_SetTextureAlphaMod(texture, tint.a);
                    SDL_RenderCopy(renderer, texture, nullptr, &rect);
                };
                if (paints)
                    paints->BySdl(box,
                                  PaintList::HashOf(PaintList::HashOf(PaintList::IdentityOf(system->picture), box, 0),
                                                    tint),
                                  draw);
                else
                    draw();
            } else {
                if (solid) tint = SpriteTextures::Multiply(solid->color, tint);
                if (tint.a == 0) continue;
                if (paints) {
                    paints->Fill(box, tint);
                    continue;
                }
                SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
                SDL_RenderFillRect(renderer, &rect);
            }
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, before);
}

}  // namespace gv
