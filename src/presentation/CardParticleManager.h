#pragma once
// CardParticleManager: the effects of one card: the divine shield fading in and out, the
// shimmer of precious cards, the frost picture, burning, explosions and the one-shot heal,
// slash, poison, detox and nature bursts, shown as particles on the card when the World is
// drawn. Headless the effects only keep their state: which ones played, how often, and the
// current opacity and scale of the pictures.

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace gv {

class Image;

class CardParticleManager : public Component {
  public:
    Image* ImageDivineShield = nullptr;
    Image* ImageSpecialBlushingBackground = nullptr;
    Image* ImageIsInFrozen = nullptr;
    float shieldAlpha = 0;
    bool shieldShown = false;
    bool blushing = false;
    float blushingAlpha = 0;
    float frozenScale = 0;
    bool inFire = false;
    float natureSize = 1;
    // How often each one-shot effect has played, by name ("Heal", "Slash", ...).
    std::map<std::string, int> played;

    void Awake() override;

    void EnableDivineShield();
    void DisableDivineShield();
    void EnableSpeicalBlushing();
    void PlayImageIsInFrozen();
    void StopImageIsInFrozen();
    // Holds the animation gate for half a second and flashes the card red.
    void PlayParticleDynamiteExplosion();
    void SetParticleNatureSize(float size);
    void PlayParticlePoison() { Played("Poison"); }
    void PlayParticleHeal() { Played("Heal"); }
    void PlayParticleSlash() { Played("Slash"); }
    void PlayParticleNature() { Played("Nature"); }
    void PlayParticleIsInFire();
    void StopParticleIsInFire();
    void PlayParticleDynamiteExplosionRight() { Played("DynamiteExplosionRight"); }
    void PlayParticleHealNew() { Played("HealNew"); }
    void PlayParticleDetox() { Played("Detox"); }
    void PlayParticlePoisionNew() { Played("PoisionNew"); }
    void PlayParticleBombExplosion() { Played("BombExplosion"); }
    void PlayParticlePosionExplosion() { Played("PosionExplosion"); }
    // The named effects the rules ask for through their hook.
    void Play(const std::string& name);
    int Count(const std::string& name) const;

  private:
    void Played(const std::string& name);
    // Shows the particles of an effect from "Prefabs/Effects/Particles/<name>" on the card,
    // when something draws the World; returns the effect object (nullptr: none shown).
    GameObject* ShowParticles(const std::string& name);
    Sequence EnumShieldIn();
    Sequence EnumShieldOut();
    Sequence EnumBlushing();
    Sequence EnumFrozen();
    // The frost picture's size; at 0 it is hidden.
    void SetFrozenScale(float scale);
    SequenceHandle shieldIn, shieldOut, blush, frozen;
    uint64_t fireId = 0;  // the burning effect shown, to stop with the fire
    uint64_t glowId = 0;  // the shimmer's twinkles, started again once they have faded
};

}  // namespace gv
