#pragma once
// ParticleSystem: a small emitter of cosmetic particles — a burst of `count` at start, then
// `rate` a second for `duration` seconds (again and again when it loops). Each particle flies
// from within `radius` of the emitter at `speed` (give or take speedSpread) in a direction
// within `spread` degrees of `direction` (90 = up), falls by `gravity`, and over its lifetime
// grows from startSize to endSize and fades from startColor to endColor; it is drawn with
// `picture` (a plain square when empty). Sizes and distances are world units (pixels on a
// canvas). Particles follow the emitter when followEmitter is set, else they stay where they
// were left (a trail).
//
// Looks only: all chance comes from the cosmetic stream, time is the game's scaled time, and a
// World without a renderer (headless) keeps only the clock, so the effect still ends on time
// for ParticleAutoDestroy without any particle being made.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace gv {

class ParticleSystem : public Component {
  public:
    struct Particle {
        // Position and velocity are in the emitter's own units (card pixels under the board's
        // root); PointOf and SizeOf carry them into the world through its scale.
        Vector2 position;  // from the emitter (followEmitter) or from origin
        Vector2 velocity;
        Vector2 origin;         // where it left the emitter, in the world (not followEmitter)
        Vector2 scale{1, 1};    // the emitter's world scale then (not followEmitter)
        float age = 0;
        float lifetime = 1;
    };

    int count = 10;
    float rate = 0;
    float duration = 0.5f;
    bool loop = false;
    bool playOnAwake = true;
    bool followEmitter = true;
    float lifetime = 0.6f;
    float lifetimeSpread = 0.2f;  // share of the lifetime taken off or added at random
    float speed = 120;
    float speedSpread = 0.3f;
    float direction = 90;
    float spread = 360;
    float radius = 0;
    float gravity = 0;  // units a second squared, downward
    float drag = 0;     // share of the speed lost a second
    float startSize = 16, endSize = 4;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    std::string picture;
    int maxParticles = 96;

    void Load(const Fields& f) override;
    void Start() override;
    void Update() override;

    void Play();
    // Stops emitting; the particles in flight live out their lives.
    void Stop();
    void Clear();
    bool IsEmitting() const { return emitting; }
    // Emitting, or particles (or, headless, their time) still in flight.
    bool IsAlive() const;
    const std::vector<Particle>& Particles() const { return particles; }
    // Where a particle is drawn, in the emitter's space (the world, or the canvas it is on).
    Vector2 PointOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    bool OnCanvas() const;

  private:
    void Emit(int n);
    std::vector<Particle> particles;
    bool emitting = false;
    bool burstDone = false;
    float cycle = 0;       // seconds into the current emission
    float clock = 0;       // seconds since Play
    float quietAt = 0;     // headless: when the last particle would be gone
    float owed = 0;        // fraction of a particle the rate owes
};

}  // namespace gv
