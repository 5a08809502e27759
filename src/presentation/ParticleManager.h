#pragma once
// ParticleManager: the effect manager of play. It runs the player's attack sequence (lunge, the
// blow, recoil, then one projectile per special weapon that applies its element at the hit) and
// the shorter interaction sequence used to touch traps, boxes and the gold stone; it keeps the
// idle weapon effects around the player and plays the board-wide effects (box openings, full
// lines). PlayWeaponAnimation is set for the whole of a sequence and the turn waits for it.
// Headless, effects are plain objects that only keep their state. A persistent single instance.

#include <string>
#include <vector>

#include "cards/Card.h"
#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/Vector.h"

namespace gv {

struct Weapon;

class ParticleManager : public Component {
  public:
    static ParticleManager* Instance();

    float attackAnimationTime = 1;
    float attackAnimationDelay = 0.1f;
    float animationSpeed = 1400;
    GameObject* SpellParticle = nullptr;
    GameObject* ParticleGarbage = nullptr;
    Vector3 defaultPosition, defaultScale{1, 1, 1};
    bool PlayWeaponAnimation = false;
    std::string ParticleBoxOpen = "Prefabs/Effects/ParticleBoxOpen";
    std::string ParticleMagicBoxOpen = "Prefabs/Effects/ParticleMagicBoxOpen";
    std::string ParticleBingoVertical = "Prefabs/Effects/ParticleBingoVertical";
    std::string ParticleBingoHorizontal = "Prefabs/Effects/ParticleBingoHorizontal";
    std::string ParticleWind = "Prefabs/Effects/ParticleWind";
    std::string ParticleElectric = "Prefabs/Effects/ParticleElectric";
    // Wind pushes still flying to the cards they will swap.
    int windsInFlight = 0;
    // Projectiles launched by the sequences so far (a count for tests and benchmarks).
    int projectilesFired = 0;
    // Blast flares shown over cells so far (drawn or not).
    int blastFlares = 0;

    void Load(const Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // a: the player's weapon point, b: the target's picture, TargetPosition: the target's cell.
    void AttackAnimation(GameObject* a, GameObject* b, Vector2Int TargetPosition, Action action);
    void InteractAnimation(GameObject* a, GameObject* b, Vector2Int TargetPosition, Action action);
    void SetWeapon();
    void EmptyParticles();
    void SetWeaponExplosionParticle(Vector3 pos, const Weapon& weapon);
    void MakeElectricParticle(const std::string& particle, Vector3 originPosition,
                              Vector3 lookatPosition);
    void StartEnumMakeWindParticle(Vector2Int originPos, Vector2Int targetPos,
                                   const std::string& particle, Vector3 originPosition,
                                   Vector3 lookatPosition);
    void PlayParticleBoxOpen(Vector2Int Position);
    void PlayParticleMagicBoxOpen(Vector2Int Position);
    // A blast's flare over a cell, kept by the manager: it plays on even when the card it hit
    // has already gone.
    void PlayParticleBlastAt(Vector2Int cell);
    void CreateParticleBingoVertical(int posX);
    void CreateParticleBingoHorizontal(int posY);
    // The world point of a cell at the board's depth.
    static Vector3 CellPoint(Vector2Int cell);
    static Vector3 BoardMiddle();

  private:
    Sequence EnumAttack(uint64_t aId, uint64_t bId, Vector2Int TargetPosition, Action action);
    Sequence EnumInteract(uint64_t aId, uint64_t bId, Vector2Int TargetPosition, Action action);
    Sequence EnumWind(Vector2Int originPos, Vector2Int targetPos, GameObject* effect,
                      Vector3 originPosition, Vector3 lookatPosition);
    // Lunge toward the target, call hit, recoil, reset; shared by both sequences.
    Sequence EnumLunge(Vector2Int m, Action hit);
    Sequence EnumProjectile(const Weapon* weapon, Vector3 a, Vector3 b, Vector2Int origin,
                            Vector2Int TargetPosition);
    GameObject* MakeEffect(const std::string& path, Vector3 position, GameObject* parent,
                           float lifetime);
    void MoveParts(Vector3 delta);
    int openGateBrackets = 0;
    int runningSequences = 0;
};

}  // namespace gv
