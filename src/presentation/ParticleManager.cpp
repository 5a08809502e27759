/*
 * Sequences here are coroutines that outlive many frames, so they carry object ids, cells and
 * points, and look objects up again after waits. AttackAnimation and InteractAnimation both go
 * through EnumLunge, and an attack then awaits EnumProjectile for one weapon after another.
 * Spawned effects come from MakeEffect and hang under SpellParticle when they belong to the
 * player, or under ParticleGarbage when they are passing. Three counters tie the code to the rest
 * of play: runningSequences backs PlayWeaponAnimation, openGateBrackets pairs the calls on
 * CardAnimationManager, and windsInFlight reports pushes that have yet to land. The rules code
 * reaches the manager through hooks installed in Awake.
 */
#include "presentation/ParticleManager.h"

#include <cmath>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/RulesHooks.h"
#include "cards/CardKit.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "generation/CardGenerator.h"
#include "presentation/ParticleAutoDestroy.h"
#include "presentation/specialEffect.h"
#include "progression/WeaponManager.h"

namespace gv {

GV_REGISTER_COMPONENT(ParticleManager);

ParticleManager* ParticleManager::Instance() {
    return InstanceOf<ParticleManager>();
}

void ParticleManager::Load(const Fields& f) {
    f.Read("attackAnimationTime", attackAnimationTime);
    f.Read("attackAnimationDelay", attackAnimationDelay);
    f.Read("animationSpeed", animationSpeed);
    f.Read("ParticleBoxOpen", ParticleBoxOpen);
    f.Read("ParticleMagicBoxOpen", ParticleMagicBoxOpen);
    f.Read("ParticleBingoVertical", ParticleBingoVertical);
    f.Read("ParticleBingoHorizontal", ParticleBingoHorizontal);
    f.Read("ParticleWind", ParticleWind);
    f.Read("ParticleElectric", ParticleElectric);
}

void ParticleManager::Awake() {
    // A duplicate that fails to claim the instance leaves here, before it can create children or
    // install hooks.
    if (!ClaimSingleInstance(this, true)) return;
    SpellParticle = Owner().Find("SpellParticle");
    if (!SpellParticle) SpellParticle = &GetWorld().CreateObject("SpellParticle", &Owner());
    ParticleGarbage = Owner().Find("ParticleGarbage");
    if (!ParticleGarbage) ParticleGarbage = &GetWorld().CreateObject("ParticleGarbage", &Owner());
    defaultPosition = SpellParticle->GetTransform().localPosition;
    defaultScale = SpellParticle->GetTransform().localScale;
    RegisterMethod("SetWeapon", [this] { SetWeapon(); });
    // The hooks and the weapon listener look up Instance() on each call instead of capturing this,
    // so they stay harmless once the manager is gone: the queries answer false and the others do
    // nothing.
    RulesHooks& hooks = RulesHooks::Get();
    hooks.weaponAnimationPlaying = [] {
        ParticleManager* self = Instance();
        return self && self->PlayWeaponAnimation;
    };
    hooks.cardsAboutToMove = [] {
        ParticleManager* self = Instance();
        return self && self->windsInFlight > 0;
    };
    hooks.bingoHorizontal = [](int y) {
        if (ParticleManager* self = Instance()) self->CreateParticleBingoHorizontal(y);
    };
    hooks.bingoVertical = [](int x) {
        if (ParticleManager* self = Instance()) self->CreateParticleBingoVertical(x);
    };
    if (WeaponManager* weapons = WeaponManager::Instance())
        weapons->WeaponsChanged.AddListener([] {
            if (ParticleManager* self = Instance()) self->SetWeapon();
        });
}

void ParticleManager::OnDestroy() {
    // Projectiles cut short must not keep the gate closed.
    if (auto* gate = CardAnimationManager::Instance())
        for (; openGateBrackets > 0; --openGateBrackets) gate->IncreaseEnd();
    PlayWeaponAnimation = false;
}

// Keeps the weapon effects at the player's weapon point between sequences. During a sequence it
// must stand aside, because MoveParts is then moving SpellParticle and this would pull it back
// each frame.
void ParticleManager::Update() {
    PlayerCard* player = kit::Player();
    if (PlayWeaponAnimation || !player || !SpellParticle || !player->WeaponParticlePosition) return;
    SpellParticle->SetWorldPosition(player->WeaponParticlePosition->WorldPosition());
}

// Takes x and y from the generator's layout and the depth from its target. Without a generator the
// result is the zero point, so callers need no check of their own.
Vector3 ParticleManager::CellPoint(Vector2Int cell) {
    CardGenerator* generator = CardGenerator::Instance();
    if (!generator) return {};
    Vector2 p = generator->getPosition(cell);
    return {p.x, p.y, generator->Target().WorldPosition().z};
}

// Instantiates the prefab at path, or makes a plain object named after the path when the resources
// lack it, so ids, positions and lifetimes work the same without the asset. An empty path gives
// nullptr. A lifetime of 0 schedules no removal: the caller then has to destroy the object or keep
// it under a parent that gets emptied.
GameObject* ParticleManager::MakeEffect(const std::string& path, Vector3 position,
                                        GameObject* parent, float lifetime) {
    if (path.empty()) return nullptr;
    Resources& resources = GetWorld().GetResources();
    GameObject* effect = resources.Has(path) ? resources.Instantiate(path, parent)
                                             : &GetWorld().CreateObject(path, parent);
    if (!effect) return nullptr;
    effect->SetWorldPosition(position);
    if (lifetime > 0) GetWorld().Destroy(effect, lifetime);
    return effect;
}

// Shifts the player's picture and SpellParticle by the same local amount, so the weapon effects
// travel with the body during a lunge.
void ParticleManager::MoveParts(Vector3 delta) {
    PlayerCard* player = kit::Player();
    if (player && player->ImageCharactor) {
        Transform& t = player->ImageCharactor->Owner().GetTransform();
        t.localPosition = t.localPosition + delta;
    }
    if (SpellParticle) {
        Transform& t = SpellParticle->GetTransform();
        t.localPosition = t.localPosition + delta;
    }
}

void ParticleManager::AttackAnimation(GameObject* a, GameObject* b, Vector2Int TargetPosition,
                                      Action action) {
    // The count and the flag are set before the sequence starts, so code that asks in the same
    // frame already finds the animation playing. Ids are passed in place of pointers because
    // either object may be destroyed while the sequence waits; 0 stands for a null object.
    ++runningSequences;
    PlayWeaponAnimation = true;
    StartSequence(EnumAttack(a ? a->Id() : 0, b ? b->Id() : 0, TargetPosition, std::move(action)));
}

void ParticleManager::InteractAnimation(GameObject* a, GameObject* b, Vector2Int TargetPosition,
                                        Action action) {
    ++runningSequences;
    PlayWeaponAnimation = true;
    StartSequence(
        EnumInteract(a ? a->Id() : 0, b ? b->Id() : 0, TargetPosition, std::move(action)));
}

// Moves by frames, not by seconds: four steps out, the hit, then 41 small steps back. For m = (1,
// 0) that is 4 x 40 = 160 to the right and 41 x 4 = 164 to the left, which ends 4 past the start,
// so the final lines set the resting positions outright.
Sequence ParticleManager::EnumLunge(Vector2Int m, Action hit) {
    Vector3 remembered = SpellParticle ? SpellParticle->GetTransform().localPosition : Vector3{};
    Vector3 out{40.0f * static_cast<float>(m.x), 40.0f * static_cast<float>(m.y), 0};
    Vector3 back{-4.0f * static_cast<float>(m.x), -4.0f * static_cast<float>(m.y), 0};
    for (int i = 0; i < 4; ++i) {
        MoveParts(out);
        co_await NextFrame();
    }
    if (hit) hit();
    co_await NextFrame();
    for (int i = 0; i < 41; ++i) {
        MoveParts(back);
        co_await NextFrame();
    }
    // Restores SpellParticle to where it was before the lunge, while the picture goes to a fixed
    // resting place of x 0 and y 25 and keeps its own depth.
    if (SpellParticle) SpellParticle->GetTransform().localPosition = remembered;
    if (PlayerCard* player = kit::Player(); player && player->ImageCharactor) {
        Transform& t = player->ImageCharactor->Owner().GetTransform();
        t.localPosition = {0, 25, t.localPosition.z};
    }
}

Sequence ParticleManager::EnumAttack(uint64_t aId, uint64_t bId, Vector2Int TargetPosition,
                                     Action action) {
    kit::Sfx("PlayerBodyAttack");
    PlayerCard* player = kit::Player();
    Vector2Int origin = player ? player->Position : Vector2Int{};
    // The step from the player's cell to the target's, taken before anything moves. It gives the
    // lunge its direction and, through origin, a fallback start point for the projectiles.
    Vector2Int m = TargetPosition - origin;
    // Runs several frames after it is built, so it fetches the board, the player and the card
    // again and copes with a missing one. An empty target cell still shakes the board.
    auto blow = [TargetPosition] {
        GameManager* gm = kit::Board();
        PlayerCard* p = kit::Player();
        if (!gm || !p) return;
        if (Card* target = gm->getCard(TargetPosition))
            target->DecreaseValue(p->GetMaximumDamage(), true);
        gm->Shake(1);
    };
    co_await EnumLunge(m, blow);
    WeaponManager* weapons = WeaponManager::Instance();
    // The equipped list is copied once, after the blow has landed; a change of equipment during
    // the volley does not alter which entries this loop visits.
    std::vector<Weapon*> specials = weapons ? weapons->GetEquipedWeapons() : std::vector<Weapon*>{};
    for (Weapon* weapon : specials) {
        // A weapon without an attack effect fires nothing but still takes its turn in the rhythm,
        // one attackAnimationDelay long.
        if (!weapon->IsWeaponHasAttackEffect) {
            co_await Seconds(attackAnimationDelay);
            continue;
        }
        // Looked up anew for each weapon, since the blow or an earlier projectile may have removed
        // an object. The cell's point then stands in, so the shot still has both ends.
        GameObject* aObject = GetWorld().FindById(aId);
        GameObject* bObject = GetWorld().FindById(bId);
        Vector3 a = aObject ? aObject->WorldPosition() : CellPoint(origin);
        Vector3 b = bObject ? bObject->WorldPosition() : CellPoint(TargetPosition);
        co_await EnumProjectile(weapon, a, b, origin, TargetPosition);
        co_await Seconds(attackAnimationDelay);
    }
    co_await Seconds(0.2f);
    // The callback runs before the count drops. If it starts another attack, the count goes from 1
    // to 2 and back to 1, and PlayWeaponAnimation stays true without a gap.
    if (action) action();
    PlayWeaponAnimation = --runningSequences > 0;
}

// Flies one projectile and applies its weapon's special effect on arrival. The sequence owns one
// start/end pair on the animation gate, and openGateBrackets remembers it so that OnDestroy can
// close the pair if the flight is cut short.
Sequence ParticleManager::EnumProjectile(const Weapon* weapon, Vector3 a, Vector3 b,
                                         Vector2Int origin, Vector2Int TargetPosition) {
    CardAnimationManager* gate = CardAnimationManager::Instance();
    if (gate) {
        gate->IncreaseStart();
        ++openGateBrackets;
    }
    ++projectilesFired;
    Vector3 start = (SpellParticle ? SpellParticle->WorldPosition() : a) - Vector3{0, 0, 50};
    GameObject* projectile = MakeEffect(
        weapon->GetParticleFire().empty() ? std::string("Projectile") : weapon->GetParticleFire(),
        start, ParticleGarbage, 0);
    uint64_t projectileId = projectile ? projectile->Id() : 0;
    kit::Sfx("WeaponShoot");
    Vector3 s = projectile ? projectile->GetTransform().localScale : Vector3{1, 1, 1};
    // The speed is in the board's own units (card pixels), whatever scale draws the board.
    CardGenerator* generator = CardGenerator::Instance();
    // Converts the world distance to card pixels: 100 world units on a board drawn at scale 0.5
    // count as 200. The guard on unit and the floor of 1 on distance keep the divisions from
    // meeting zero when the scale is zero or both ends coincide.
    float unit = generator ? std::fabs(generator->Target().WorldScale().x) : 1.0f;
    float distance = std::max((a - b).Magnitude() / (unit > 0 ? unit : 1.0f), 1.0f);
    float fixedStep = GetWorld().GetTime().fixedDeltaTime;
    // Progress of t per fixed step. With animationSpeed 1400, a distance of 200 and a fixed step
    // of 0.02 s, step is 0.14, so t passes an attackAnimationTime of 1 after eight steps, or 0.16
    // s.
    float step = animationSpeed / distance * fixedStep;
    float t = 0;
    float pending = 0;
    while (t <= attackAnimationTime) {
        co_await NextFrame();
        // Time left over from a frame is carried forward. With a fixed step of 0.02 s, a frame of
        // 0.05 s makes two steps and keeps 0.01 s for the next.
        pending += GetWorld().GetTime().deltaTime;
        // Motion advances by whole fixed steps, so the flight takes the same time at any rate.
        while (pending >= fixedStep && t <= attackAnimationTime) {
            pending -= fixedStep;
            GameObject* live = GetWorld().FindById(projectileId);
            // Grows the projectile from its own scale s towards twice that size. A projectile that
            // has been destroyed is skipped, yet t still advances, so the hit comes at the usual
            // moment.
            if (live) live->GetTransform().localScale = s + (s * 2 - s) * (t / attackAnimationTime);
            t += step;
            if (live) live->SetWorldPosition(a + (b - a) * (t / attackAnimationTime));
        }
    }
    co_await Seconds(0.1f);
    // The projectile lingers for 1.5 s after the hit, while the explosion, the shake and the
    // special effect happen at once.
    if (GameObject* live = GetWorld().FindById(projectileId)) GetWorld().Destroy(live, 1.5f);
    SetWeaponExplosionParticle(b, *weapon);
    if (GameManager* gm = kit::Board()) gm->Shake(1);
    specialEffect::For(weapon->SpecialEffect)
        .SpecialEffect(origin, TargetPosition, const_cast<Weapon&>(*weapon));
    // Closed only after the special effect has been applied, so whatever waits on the gate sees
    // its result. A count of 0 means OnDestroy has already closed the pairs, and the comparison
    // avoids ending a pair on a gate other than the one it was started on.
    if (openGateBrackets > 0) {
        --openGateBrackets;
        if (gate && CardAnimationManager::Instance() == gate) gate->IncreaseEnd();
    }
}

Sequence ParticleManager::EnumInteract(uint64_t, uint64_t, Vector2Int TargetPosition,
                                       Action action) {
    PlayerCard* player = kit::Player();
    Vector2Int m = TargetPosition - (player ? player->Position : Vector2Int{});
    // Unlike an attack, an interaction runs its callback at the moment of contact, before the
    // recoil, and does no damage of its own.
    auto touch = [action] {
        if (GameManager* gm = kit::Board()) gm->Shake(1);
        if (action) action();
    };
    co_await EnumLunge(m, touch);
    PlayWeaponAnimation = --runningSequences > 0;
}

// Removes the idle weapon effects and puts their carrier back at the player's weapon point with
// the scale recorded in Awake. Without a player the carrier stays where it is.
void ParticleManager::EmptyParticles() {
    if (!SpellParticle) return;
    for (GameObject* child : SpellParticle->Children()) GetWorld().Destroy(child);
    PlayerCard* player = kit::Player();
    if (player && player->WeaponParticlePosition) {
        SpellParticle->SetWorldPosition(player->WeaponParticlePosition->WorldPosition());
        SpellParticle->GetTransform().localScale = defaultScale;
    }
}

// Rebuilds the idle effects from the equipped weapons. Emptying first prevents doubles when it
// runs again, and the effects have no lifetime, so they last until the next emptying.
void ParticleManager::SetWeapon() {
    EmptyParticles();
    WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons || !SpellParticle) return;
    for (Weapon* weapon : weapons->GetEquipedWeapons()) {
        std::string path = weapon->GetParticleFire();
        // Tested here because MakeEffect would otherwise create a plain object for a path the
        // resources do not hold.
        if (path.empty() || !GetWorld().GetResources().Has(path)) continue;
        MakeEffect(path, SpellParticle->WorldPosition() - Vector3{0, 0, 50}, SpellParticle, 0);
    }
}

void ParticleManager::PlayParticleBlastAt(Vector2Int cell) {
    // Counted before the renderer check, so the number is the same with and without drawing.
    ++blastFlares;
    if (!GetWorld().HasRenderer()) return;  // looks only
    MakeEffect("Prefabs/Effects/Particles/BombExplosion", CellPoint(cell) - Vector3{0, 0, 20},
               ParticleGarbage, 1.5f);
}

void ParticleManager::SetWeaponExplosionParticle(Vector3 pos, const Weapon& weapon) {
    std::string path = weapon.GetParticleExplosion();
    if (!weapon.IsWeaponHasAttackEffect || path.empty()) return;
    MakeEffect(path, pos - Vector3{0, 0, 50}, ParticleGarbage, 1.5f);
}

void ParticleManager::MakeElectricParticle(const std::string& particle, Vector3 originPosition,
                                           Vector3 lookatPosition) {
    GameObject* effect =
        MakeEffect(particle, originPosition - Vector3{0, 0, 50}, ParticleGarbage, 1.5f);
    if (!effect) return;
    Vector3 d = lookatPosition - originPosition;
    // Turns the effect about z so that its x axis points at the target; 57.29578 converts radians
    // to degrees. A target straight above, d = (0, 100), gives 90.
    effect->GetTransform().localEulerAngles = {0, 0, std::atan2(d.y, d.x) * 57.29578f};
}

// The effect gets no lifetime because EnumWind moves it and destroys it on landing. The sequence
// runs, and the swap can happen, even if no effect was made.
void ParticleManager::StartEnumMakeWindParticle(Vector2Int originPos, Vector2Int targetPos,
                                                const std::string& particle, Vector3 originPosition,
                                                Vector3 lookatPosition) {
    GameObject* effect =
        MakeEffect(particle, originPosition - Vector3{0, 0, 50}, ParticleGarbage, 0);
    StartSequence(EnumWind(originPos, targetPos, effect, originPosition, lookatPosition));
}

Sequence ParticleManager::EnumWind(Vector2Int originPos, Vector2Int targetPos, GameObject* effect,
                                   Vector3 originPosition, Vector3 lookatPosition) {
    uint64_t id = effect ? effect->Id() : 0;
    // Counted until it lands, also when cut short.
    struct InFlight {
        // Tied to the coroutine's own lifetime: the destructor lowers the count on a normal end,
        // on the early co_return and when the sequence is destroyed midway. Without it
        // cardsAboutToMove could stay true for good.
        int& count;
        explicit InFlight(int& c) : count(c) { ++count; }
        ~InFlight() { --count; }
    } inFlight(windsInFlight);
    float t = 0;
    while (t < 1.5f) {
        co_await NextFrame();
        t += GetWorld().GetTime().deltaTime;
        // t * 2 / 3 maps the 1.5 s flight to 0..1, so at 0.75 s the effect is halfway.
        if (GameObject* live = GetWorld().FindById(id))
            live->SetWorldPosition(originPosition +
                                   (lookatPosition - originPosition) * (t * 2 / 3));
    }
    if (GameObject* live = GetWorld().FindById(id)) GetWorld().Destroy(live);
    GameManager* gm = kit::Board();
    if (!gm) co_return;
    // Both cells are read on landing, not at launch, since the cards may have changed in the
    // meantime. The swap needs a card in each cell and both of them movable.
    Card* pushed = gm->getCard(originPos);
    Card* behind = gm->getCard(targetPos);
    if (pushed && behind && pushed->CardMovable && behind->CardMovable)
        gm->SwapCard(originPos, targetPos);
}

void ParticleManager::PlayParticleBoxOpen(Vector2Int Position) {
    Vector3 p = CellPoint(Position);
    MakeEffect(ParticleBoxOpen, {p.x, p.y, -80}, ParticleGarbage, 1);
}

void ParticleManager::PlayParticleMagicBoxOpen(Vector2Int Position) {
    Vector3 p = CellPoint(Position);
    MakeEffect(ParticleMagicBoxOpen, {p.x, p.y, -80}, ParticleGarbage, 1);
}

// The line effects run through the middle of the board, along the full column or row.
Vector3 ParticleManager::BoardMiddle() {
    CardGenerator* generator = CardGenerator::Instance();
    if (!generator) return {};
    // Averaging the first and last cells works for odd and even sizes: columns at x 0, 100, 200
    // and 300 give 150, between the two middle ones.
    Vector2 first = generator->getPosition({0, 0});
    Vector2 last = generator->getPosition({generator->ColumnNum - 1, generator->RowNum - 1});
    return {(first.x + last.x) / 2, (first.y + last.y) / 2, generator->Target().WorldPosition().z};
}

void ParticleManager::CreateParticleBingoVertical(int posX) {
    Vector3 p = CellPoint({posX, 0});
    MakeEffect(ParticleBingoVertical, {p.x, BoardMiddle().y, p.z}, ParticleGarbage, 3);
}

void ParticleManager::CreateParticleBingoHorizontal(int posY) {
    Vector3 p = CellPoint({0, posY});
    MakeEffect(ParticleBingoHorizontal, {BoardMiddle().x, p.y, p.z}, ParticleGarbage, 3);
}

}  // namespace gv
