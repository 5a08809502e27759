/*
 * Creates coin objects on a canvas and sends them along curves to an end point, while a separate
 * sequence runs the caller's action after one second. The public entry points differ only in start
 * point, coin count and start particle, and all meet in Burst. The action does not wait for the
 * coins, so it runs even if they cannot be shown. A shared counter, held up by a token inside each
 * completing sequence, tells whether actions are still outstanding.
 */
#include "presentation/CollectEffect.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/Beziercurve.h"

namespace gv {

GV_REGISTER_COMPONENT(CollectEffect);

void CollectEffect::Load(const Fields& f) {
    f.Read("ImageToGenerate", ImageToGenerate);
    // Scene objects are read as names only; Awake resolves them to pointers, so the fields must be
    // loaded before it runs.
    f.Read("ParentCanvas", parentName);
    f.Read("StartPos", startName);
    f.Read("EndPos", endName);
    f.Read("IsStartPosScreenPosition", IsStartPosScreenPosition);
    f.Read("GenerateNumber", GenerateNumber);
    f.Read("SpreadOnGenerate", SpreadOnGenerate);
    f.Read("SpreadTime", SpreadTime);
    f.Read("WaitTime", WaitTime);
    f.Read("SpreadPower", SpreadPower);
    f.Read("SpriteSize", SpriteSize);
    f.Read("ParticleSize", ParticleSize);
    f.Read("ParticleToGenerate", ParticleToGenerate);
    f.Read("TrailToGenerate", TrailToGenerate);
}

void CollectEffect::Awake() {
    // The journal asks every frame whether coins are on their way: it reaches the scene's
    // effect through the registry instead of walking the whole tree for it.
    if (!GetWorld().Instances().Get<CollectEffect>()) GetWorld().Instances().Set(this);
    // Looks below this object first, then in the whole World, so an effect's own child wins over
    // another object of the same name. An empty name gives null.
    auto find = [this](const std::string& name) -> GameObject* {
        if (name.empty()) return nullptr;
        if (GameObject* own = Owner().Find(name)) return own;
        return GetWorld().Find(name);
    };
    ParentCanvas = find(parentName);
    StartPos = find(startName);
    EndPos = find(endName);
}

void CollectEffect::Update() {
    // Even with an empty action the burst counts as pending for its second.
    if (GetWorld().GetInput().GetKeyDown(Key::J)) Generate(Action{}, 0);
}

void CollectEffect::Coins(Card* card, Action action, int coinValue) {
    CollectEffect* effect = World::Current().FindObjectOfType<CollectEffect>();
    if (!effect) {
        if (action) action();
        return;
    }
    effect->GetCoin(std::move(action), card, coinValue);
}

bool CollectEffect::AnyCreditsPending() {
    World* world = World::CurrentOrNull();
    CollectEffect* effect = world ? world->Instances().Get<CollectEffect>() : nullptr;
    // An inactive effect reports false, whatever its counter says.
    return effect && effect->Owner().ActiveInHierarchy() && effect->CreditsPending();
}

void CollectEffect::GetCoin(Action action, Card* card, int) {
    // The coins fly on a screen canvas: a card's world point becomes the point where it is seen.
    Vector3 start = card ? Camera::WorldToCanvas(card->Owner().WorldPosition())
                         : (StartPos ? StartPos->WorldPosition() : Vector3{});
    Burst(start, 10, false, std::move(action));
}

void CollectEffect::Generate(Action action, int) {
    Burst(StartPos ? StartPos->WorldPosition() : Vector3{}, 20, true, std::move(action));
}

void CollectEffect::Generate(GameObject* GeneratePosition, Action action, int coinValue) {
    // Moves the StartPos object itself, so later bursts that start from StartPos also begin there.
    if (GeneratePosition && StartPos) StartPos->SetWorldPosition(GeneratePosition->WorldPosition());
    Generate(std::move(action), coinValue);
}

void CollectEffect::Burst(Vector3 start, int count, bool particle, Action action) {
    // Drops only the pointers: coins of an earlier burst keep flying, and the list covers the
    // latest burst alone.
    ObjectList.clear();
    // Without a canvas no coin is shown, but what was collected is still credited.
    StartSequence(EnumComplete(std::move(action), PendingCredit(pending)));
    if (!ParentCanvas) return;
    World& world = GetWorld();
    if (particle && !ParticleToGenerate.empty() && world.GetResources().Has(ParticleToGenerate)) {
        if (GameObject* p = world.GetResources().Instantiate(ParticleToGenerate, ParentCanvas)) {
            p->SetWorldPosition(start);
            p->GetTransform().localScale = {ParticleSize, ParticleSize, ParticleSize};
            world.Destroy(p, 1);
        }
    }
    Vector3 end = EndPos ? EndPos->WorldPosition() : Vector3{};
    for (int i = 0; i < count; ++i) {
        GameObject& coin = world.CreateObject("ObjectToCollect", ParentCanvas);
        // A coin's own rectangle: without one a picture on a canvas spans its parent.
        coin.AddComponent<RectTransform>().sizeDelta = {kCoinSize, kCoinSize};
        Image& image = coin.AddComponent<Image>();
        image.sprite = ImageToGenerate;
        image.raycastTarget = false;
        image.preserveAspect = true;
        coin.SetWorldPosition(start);
        coin.GetTransform().localScale = {0.5f, 0.5f, 1};
        Beziercurve& curve = coin.AddComponent<Beziercurve>();
        curve.StartPos = start;
        curve.EndPos = end;
        curve.DestroyOnArrive = true;
        ObjectList.push_back(&coin);
        // Looks only, so only where the World is drawn.
        if (!TrailToGenerate.empty() && world.HasRenderer()) world.GetResources().Instantiate(TrailToGenerate, &coin);
        if (SpreadOnGenerate)
            StartSequence(EnumSpread(coin.Id(), start));
        else
            curve.MoveStart(1);
    }
}

// Scatters one coin around the start, lets it rest for WaitTime, then releases it on its curve.
// The coin is held by id and looked up again after each wait, because it can be destroyed between
// frames.
Sequence CollectEffect::EnumSpread(uint64_t coinId, Vector3 start) {
    Random& random = GetWorld().CosmeticRandom();
    // With SpreadPower 10, a start at x 100 lands between 90 and 110.
    Vector3 target{start.x + random.Range(-SpreadPower, SpreadPower),
                   start.y + random.Range(-SpreadPower, SpreadPower), start.z};
    // The curve must begin where the scatter ends, or the coin would jump back to the start when
    // released.
    if (GameObject* coin = GetWorld().FindById(coinId))
        if (auto* curve = coin->GetComponent<Beziercurve>()) curve->StartPos = target;
    float t = 0;
    for (;;) {
        co_await NextFrame();
        t += GetWorld().GetTime().deltaTime;
        // A SpreadTime of zero or less finishes on the first frame and avoids dividing by zero.
        float p = SpreadTime > 0 ? t / SpreadTime : 1;
        GameObject* coin = GetWorld().FindById(coinId);
        if (!coin) co_return;
        coin->SetWorldPosition(Vector3::Lerp(start, target, std::min(p, 1.0f)));
        // The scale never falls below half of SpriteSize: p 0.25 gives 0.5, p 0.75 gives 0.75.
        float s = std::max(0.5f, p) * SpriteSize;
        coin->GetTransform().localScale = {s, s, 1};
        if (p >= 1) break;
    }
    co_await Seconds(WaitTime);
    if (GameObject* coin = GetWorld().FindById(coinId))
        if (auto* curve = coin->GetComponent<Beziercurve>()) curve->MoveStart(SpriteSize);
}

// The unnamed token lives in the coroutine's frame, so the counter stays raised while the action
// runs and drops when the frame is destroyed. Two overlapping bursts count as 2.
Sequence CollectEffect::EnumComplete(Action action, PendingCredit) {
    co_await Seconds(1);
    if (action) action();
}

}  // namespace gv
