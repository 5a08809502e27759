/*
 * Drives the effects of one card from two kinds of state: frame-stepped sequences that change
 * opacity or scale, and a tally of played effects by name. Requests arrive through direct calls or
 * through the rules hook, which leads to Play. The state is updated whether or not a picture or
 * particle prefab exists, so the drawing parts may be absent. Sequences are stopped before their
 * opposite or a repeat starts, because both would step the same value.
 */
#include "presentation/CardParticleManager.h"

#include "board/CardAnimationManager.h"
#include "board/RulesHooks.h"
#include "cards/Card.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "presentation/CardAnimator.h"
#include "presentation/ParticleSystem.h"

namespace gv {

GV_REGISTER_COMPONENT(CardParticleManager);

void CardParticleManager::Awake() {
    auto image = [this](const char* name) -> Image* {
        GameObject* o = Owner().Find(name);
        return o ? o->GetComponent<Image>() : nullptr;
    };
    ImageDivineShield = image("ImageDivineShield");
    ImageSpecialBlushingBackground = image("ImageSpecialBlushingBackground");
    ImageIsInFrozen = image("ImageIsInFrozen");
    // The hook is a single slot that each Awake overwrites. This is harmless because the lambda
    // captures nothing and finds the manager on the card it is given.
    RulesHooks::Get().cardEffect = [](Card& card, const std::string& name) {
        if (auto* effects = card.GetComponent<CardParticleManager>()) effects->Play(name);
    };
}

// Names without a branch of their own are counted as they stand. "Burn" is counted as "IsInFire",
// so Count must be asked for that name.
void CardParticleManager::Play(const std::string& name) {
    if (name == "DivineShieldOn")
        EnableDivineShield();
    else if (name == "DivineShieldOff")
        DisableDivineShield();
    else if (name == "Burn")
        PlayParticleIsInFire();
    else
        Played(name);
}

// Uses find rather than operator[], so asking about an effect adds no entry.
int CardParticleManager::Count(const std::string& name) const {
    auto it = played.find(name);
    return it == played.end() ? 0 : it->second;
}

void CardParticleManager::EnableDivineShield() {
    StopSequence(shieldOut);
    StopSequence(shieldIn);
    shieldShown = true;
    shieldAlpha = 0;
    if (ImageDivineShield) {
        ImageDivineShield->color.a = 0;
        ImageDivineShield->Owner().SetActive(true);
    }
    shieldIn = StartSequence(EnumShieldIn());
}

void CardParticleManager::DisableDivineShield() {
    StopSequence(shieldIn);
    StopSequence(shieldOut);
    // Nothing to fade when the shield was never raised (a blocked hit drops it once more).
    if (!shieldShown) return;
    // The fade out starts at full opacity, whatever the fade in had reached, and takes about 36
    // frames to come down to 0.1.
    shieldAlpha = 1;
    shieldOut = StartSequence(EnumShieldOut());
}

Sequence CardParticleManager::EnumShieldIn() {
    while (shieldAlpha < 0.7f) {
        shieldAlpha += 0.025f;
        if (ImageDivineShield) ImageDivineShield->color.a = shieldAlpha;
        co_await NextFrame();
    }
}

Sequence CardParticleManager::EnumShieldOut() {
    while (shieldAlpha > 0.1f) {
        shieldAlpha -= 0.025f;
        if (ImageDivineShield) ImageDivineShield->color.a = shieldAlpha;
        co_await NextFrame();
    }
    // Cleared only when the fade is over, so the flag stays true while the shield is still fading.
    shieldShown = false;
    if (ImageDivineShield) ImageDivineShield->Owner().SetActive(false);
}

void CardParticleManager::EnableSpeicalBlushing() {
    // A second loop would step blushingAlpha twice per frame.
    if (blushing) return;
    blushing = true;
    if (ImageSpecialBlushingBackground) {
        ImageSpecialBlushingBackground->color = Color::White();
        ImageSpecialBlushingBackground->color.a = 0;
        ImageSpecialBlushingBackground->Owner().SetActive(true);
    }
    blush = StartSequence(EnumBlushing());
}

Sequence CardParticleManager::EnumBlushing() {
    float direction = 1;
    for (;;) {
        // The twinkles are restarted whenever the last ones have faded.
        if (glowId == 0 || !GetWorld().FindById(glowId)) {
            GameObject* glow = ShowParticles("SpecialBlushing");
            glowId = glow ? glow->Id() : 0;
        }
        // Swings between 0 and 0.5: about 100 frames up, then about 100 down. The loop has no end
        // of its own.
        blushingAlpha += 0.005f * direction;
        if (blushingAlpha >= 0.5f) direction = -1;
        if (blushingAlpha <= 0) direction = 1;
        if (ImageSpecialBlushingBackground) ImageSpecialBlushingBackground->color.a = blushingAlpha;
        co_await NextFrame();
    }
}

void CardParticleManager::PlayImageIsInFrozen() {
    StopSequence(frozen);
    // Scale 0 also deactivates the picture, so it has to be activated after this call, not before.
    SetFrozenScale(0);
    if (ImageIsInFrozen) ImageIsInFrozen->Owner().SetActive(true);
    frozen = StartSequence(EnumFrozen());
}

void CardParticleManager::StopImageIsInFrozen() {
    StopSequence(frozen);
    SetFrozenScale(0);
}

void CardParticleManager::SetFrozenScale(float scale) {
    frozenScale = scale;
    if (!ImageIsInFrozen) return;
    ImageIsInFrozen->Owner().GetTransform().localScale = {scale, scale, 1};
    if (scale <= 0) ImageIsInFrozen->Owner().SetActive(false);
}

Sequence CardParticleManager::EnumFrozen() {
    while (frozenScale < 1) {
        // Grows to full size in 13 frames, the last one clamped from 1.04 to 1; the shrinking
        // below takes about 67.
        SetFrozenScale(std::min(1.0f, frozenScale + 0.08f));
        co_await NextFrame();
    }
    while (frozenScale > 0) {
        SetFrozenScale(std::max(0.0f, frozenScale - 0.015f));
        co_await NextFrame();
    }
    SetFrozenScale(0);
}

void CardParticleManager::PlayParticleDynamiteExplosion() {
    if (auto* gate = CardAnimationManager::Instance()) gate->SetDealy(0.5f);
    Played("DynamiteExplosion");
    if (auto* animator = GetComponent<CardAnimator>()) {
        animator->MakeCardRed();
        animator->Invoke("MakeCardLight", 0.5f);
    }
}

void CardParticleManager::SetParticleNatureSize(float size) {
    natureSize = size;
}

// Every call is counted, but particles are added only if the earlier effect is gone. The effect is
// kept by id because it may be destroyed in the meantime, and the lookup then finds nothing.
void CardParticleManager::PlayParticleIsInFire() {
    inFire = true;
    ++played["IsInFire"];
    if (fireId != 0 && GetWorld().FindById(fireId)) return;  // already burning
    GameObject* fire = ShowParticles("IsInFire");
    fireId = fire ? fire->Id() : 0;
}

void CardParticleManager::StopParticleIsInFire() {
    inFire = false;
    if (GameObject* fire = fireId ? GetWorld().FindById(fireId) : nullptr)
        for (ParticleSystem* s : fire->GetComponentsInChildren<ParticleSystem>()) s->Stop();
    // Forgetting the id lets the next fire create a new effect even while the old object still
    // exists.
    fireId = 0;
}

void CardParticleManager::Played(const std::string& name) {
    // Counted before showing, so the tally also grows when no particles can be shown.
    ++played[name];
    ShowParticles(name);
}

GameObject* CardParticleManager::ShowParticles(const std::string& name) {
    World& world = GetWorld();
    if (!world.HasRenderer()) return nullptr;  // looks only: headless play makes no objects
    Resources& resources = world.GetResources();
    const std::string path = "Prefabs/Effects/Particles/" + name;
    if (!resources.Has(path)) return nullptr;
    GameObject* effect = resources.Instantiate(path, &Owner());
    if (effect) effect->GetTransform().localPosition = {0, 0, -20};  // in front of the card
    return effect;
}

}  // namespace gv
