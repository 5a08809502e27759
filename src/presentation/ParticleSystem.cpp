/*
 * Simulates short-lived particles on the processor and answers where, how large and in what colour
 * each one is to be drawn. Play resets the run, Update advances the clock and calls Emit for the
 * burst and the steady rate, then ages and moves what is in flight. IsAlive joins three signs of
 * life: the emitting flag, the particle list and the time quietAt, which Emit pushes forward
 * whether or not particles are made. PointOf, SizeOf and ColorOf only read this state and must be
 * given a particle with a lifetime above zero.
 */
#include "presentation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace gv {

GV_REGISTER_COMPONENT(ParticleSystem);

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void ParticleSystem::Load(const Fields& f) {
    f.Read("count", count);
    f.Read("rate", rate);
    f.Read("duration", duration);
    f.Read("loop", loop);
    f.Read("playOnAwake", playOnAwake);
    f.Read("followEmitter", followEmitter);
    f.Read("lifetime", lifetime);
    f.Read("lifetimeSpread", lifetimeSpread);
    f.Read("speed", speed);
    f.Read("speedSpread", speedSpread);
    f.Read("direction", direction);
    f.Read("spread", spread);
    f.Read("radius", radius);
    f.Read("gravity", gravity);
    f.Read("drag", drag);
    f.Read("startSize", startSize);
    f.Read("endSize", endSize);
    f.Read("startColor", startColor);
    f.Read("endColor", endColor);
    f.Read("picture", picture);
    f.Read("maxParticles", maxParticles);
    if (count < 0) f.Fail("count", "a count of 0 or more");
    // SizeOf and ColorOf divide a particle's age by its lifetime, so zero cannot be accepted.
    if (lifetime <= 0) f.Fail("lifetime", "a time above 0");
    if (maxParticles < 0) f.Fail("maxParticles", "a count of 0 or more");
}

void ParticleSystem::Start() {
    // Code may have called Play before Start; the two tests keep that run from being restarted.
    if (playOnAwake && !emitting && clock == 0) Play();
}

void ParticleSystem::Play() {
    particles.clear();
    emitting = true;
    burstDone = false;
    cycle = 0;
    clock = 0;
    quietAt = 0;
    owed = 0;
}

void ParticleSystem::Stop() { emitting = false; }

// Drops everything at once. Pulling quietAt back to the clock makes IsAlive false immediately,
// whereas Stop leaves it in place for the particles still flying.
void ParticleSystem::Clear() {
    emitting = false;
    particles.clear();
    quietAt = clock;
}

bool ParticleSystem::IsAlive() const {
    return emitting || !particles.empty() || clock < quietAt;
}

// Searches this object and then its parents, so a canvas at any height above the emitter counts.
bool ParticleSystem::OnCanvas() const {
    for (const GameObject* o = &Owner(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

void ParticleSystem::Emit(int n) {
    // The longest life a particle can draw: 0.6 s with a spread of 0.2 gives 0.72 s. Taking the
    // maximum means a later emission can extend quietAt but never shorten it.
    const float longest = lifetime * (1 + lifetimeSpread);
    quietAt = std::max(quietAt, clock + longest);
    if (!GetWorld().HasRenderer()) return;  // nothing is seen: only the clock runs
    Random& random = GetWorld().CosmeticRandom();
    Vector3 at = Owner().WorldPosition();
    Vector3 scale = Owner().WorldScale();
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < n && static_cast<int>(particles.size()) < maxParticles; ++i) {
        Particle p;
        // The spread is centred on the direction: direction 90 with spread 60 gives angles from 60
        // to 120.
        float angle = (direction + random.Range(-spread / 2, spread / 2)) * kDegrees;
        float v = speed * (1 + random.Range(-speedSpread, speedSpread));
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        // The square root spreads the starting points evenly over the disc. A draw of 0.25 gives
        // half the radius, and the inner half holds just a quarter of the area; without the root
        // they would crowd the centre.
        float r = radius * std::sqrt(random.Range(0.0f, 1.0f));
        float a = random.Range(0.0f, 360.0f) * kDegrees;
        p.position = {std::cos(a) * r, std::sin(a) * r};
        // A particle that does not follow keeps the emitter's place and scale from this moment, so
        // later moves of the emitter leave it behind.
        if (!followEmitter) {
            p.origin = {at.x, at.y};
            p.scale = {scale.x, scale.y};
        }
        p.lifetime = lifetime * (1 + random.Range(-lifetimeSpread, lifetimeSpread));
        particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = GetWorld().GetTime().deltaTime;
    if (dt <= 0) return;
    clock += dt;
    if (emitting) {
        if (!burstDone) {
            burstDone = true;
            Emit(count);
        }
        cycle += dt;
        if (rate > 0) {
            // The rate rarely yields whole particles per frame, so the fraction is carried: 30 a
            // second at 0.05 s owes 1.5, emits 1 and keeps 0.5, and the next frame emits 2.
            // Capping dt at the duration stops one long frame from owing more than a full
            // emission.
            owed += rate * std::min(dt, duration > 0 ? duration : dt);
            int n = static_cast<int>(owed);
            owed -= static_cast<float>(n);
            if (n > 0) Emit(n);
        }
        // A loop re-arms the burst for the next Update. Otherwise emission ends here, and with a
        // duration of 0 that is the same Update that made the burst.
        if (cycle >= duration) {
            if (loop) {
                cycle = 0;
                burstDone = false;
            } else {
                emitting = false;
            }
        }
    }
    if (particles.empty()) return;
    // Held at 0 or more, since strong drag over a long frame would otherwise turn the velocity
    // round: drag 30 at 0.05 s gives 1 - 1.5.
    const float slow = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity = {p.velocity.x * slow, p.velocity.y * slow - gravity * dt};
        p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

Vector2 ParticleSystem::PointOf(const Particle& p) const {
    if (!followEmitter) return {p.origin.x + p.position.x * p.scale.x, p.origin.y + p.position.y * p.scale.y};
    Vector3 at = Owner().WorldPosition();
    Vector3 scale = Owner().WorldScale();
    return {at.x + p.position.x * scale.x, at.y + p.position.y * scale.y};
}

// Blends the size by age and scales it to the world: from 16 to 4, a particle at half its life
// measures 10. The absolute value keeps the size positive under a mirrored emitter.
float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float s = Mix(startSize, endSize, t);
    return s * std::fabs(followEmitter ? Owner().WorldScale().x : p.scale.x);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return {Mix(startColor.r, endColor.r, t), Mix(startColor.g, endColor.g, t),
            Mix(startColor.b, endColor.b, t), Mix(startColor.a, endColor.a, t)};
}

}  // namespace gv
