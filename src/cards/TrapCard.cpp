/*
 * Keeps four sides, armed or not, and turns them a quarter clockwise on each Behave until the trap
 * is touched. The same index order, top, right, bottom, left, links the armed array, the sign
 * images and the offsets to neighbouring cells, so all of them must change together. The rules
 * array turns at once, while EnumRotate lets the picture catch up and holds the animation gate
 * meanwhile. Derived traps ask CheckActivateTrap about the player's side and leave through
 * ShrinkAway.
 */
#include "cards/TrapCard.h"

#include <algorithm>
#include <cmath>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "generation/BalanceManager.h"
#include "presentation/CardAnimator.h"

namespace gv {

GV_REGISTER_COMPONENT(TrapCard);

void TrapCard::Awake() {
    Card::Awake();
    TrapBody = Owner().Find("TrapBody");
}

void TrapCard::OnDestroy() {
    // A card destroyed in mid-turn does not reach the end of EnumRotate, so the gate is released
    // here; otherwise it would go on counting a running animation.
    if (rotating)
        if (auto* gate = CardAnimationManager::Instance()) gate->IncreaseEnd();
    rotating = false;
    Card::OnDestroy();
}

void TrapCard::Start() {
    if (BalanceManager* balance = BalanceManager::Instance()) value = balance->GetTrapDamage();
    CardMovable = true;
    SetRandomTrapDirection();
    VisualUpdate();
}

int TrapCard::Vector2IntToTrapIndex(Vector2Int offset) {
    if (offset == Vector2Int{0, 1}) return 0;
    if (offset == Vector2Int{1, 0}) return 1;
    if (offset == Vector2Int{0, -1}) return 2;
    if (offset == Vector2Int{-1, 0}) return 3;
    // Offsets that are not a direct neighbour, including (0,0), have no side; callers must test
    // for this before indexing.
    return -1;
}

Vector2Int TrapCard::TrapIndexToVector2Int(int index) {
    switch (index) {
        case 0:
            return {0, 1};
        case 1:
            return {1, 0};
        case 2:
            return {0, -1};
        case 3:
            return {-1, 0};
        default:
            return {0, 0};
    }
}

int TrapCard::ArmedSides() const {
    int n = 0;
    for (bool armed : IsTrapActivatedArray) n += armed ? 1 : 0;
    return n;
}

void TrapCard::SetRandomTrapDirection() {
    Random& random = GetWorld().RulesRandom();
    for (bool& armed : IsTrapActivatedArray) armed = random.Range(0, 2) == 0;
    // Keeps one to three sides armed, so a trap is neither harmless all round nor closed on all
    // sides. Four armed sides lose one at random, and none armed gains one.
    if (ArmedSides() == 4) IsTrapActivatedArray[static_cast<size_t>(random.Range(0, 4))] = false;
    if (ArmedSides() == 0) IsTrapActivatedArray[static_cast<size_t>(random.Range(0, 4))] = true;
    FirstTrapViusalUpdate();
}

void TrapCard::FirstTrapViusalUpdate() {
    Image* signs[4] = {ImageTopSign, ImageRightSign, ImageBottomSign, ImageLeftSign};
    for (size_t k = 0; k < 4; ++k) {
        if (!signs[k]) continue;
        signs[k]->Owner().SetActive(true);
        signs[k]->color = Color::White();
        signs[k]->color.a = IsTrapActivatedArray[k] ? 1.0f : 0.0f;
    }
}

void TrapCard::Behave() {
    if (!IsTrapInteract) TrapRotation();
}

void TrapCard::VisualUpdate() {
    Card::VisualUpdate();
    SetTextTopAttack(Shown(Value()));
}

void TrapCard::TrapRotation() {
    std::array<bool, 4> old = IsTrapActivatedArray;
    // Each side takes the state of the one before it: armed only at the top becomes armed only on
    // the right.
    IsTrapActivatedArray = {old[3], old[0], old[1], old[2]};
    GameManager* gm = kit::Board();
    if (gm && gm->PlayAnimation && TrapBody) {
        StartSequence(EnumRotate());
        return;
    }
    if (TrapBody) {
        Transform& t = TrapBody->GetTransform();
        t.localEulerAngles.z = std::round((t.localEulerAngles.z - 90) / 90) * 90;
    }
}

Sequence TrapCard::EnumRotate() {
    CardAnimationManager* gate = CardAnimationManager::Instance();
    // The flag pairs one IncreaseStart with one IncreaseEnd, whether the turn finishes or the card
    // is destroyed first.
    if (gate && !rotating) {
        gate->IncreaseStart();
        rotating = true;
    }
    // A quarter turn (and a little) in 31 frames' time.
    const float span = kit::Frames(31);
    const float from = TrapBody ? TrapBody->GetTransform().localEulerAngles.z : 0;
    for (float t = 0; kit::Within(t, span); t += GetWorld().GetTime().deltaTime) {
        // Counts one frame ahead, so the first pass already moves the body, and is capped at 1 so
        // a long frame cannot overshoot further.
        float k = std::min(1.0f, (t + kit::Frames(1)) / span);
        if (TrapBody) TrapBody->GetTransform().localEulerAngles.z = from - 93 * k;
        co_await NextFrame();
    }
    if (TrapBody) {
        Transform& t = TrapBody->GetTransform();
        // Snaps the slight overshoot back to a right angle: from 0 the loop ends near -93, which
        // rounds to -90. Without it the error would grow with each turn.
        t.localEulerAngles.z = std::round(t.localEulerAngles.z / 90) * 90;
    }
    if (rotating) {
        rotating = false;
        if (auto* g = CardAnimationManager::Instance()) g->IncreaseEnd();
    }
}

bool TrapCard::CheckActivateTrap() const {
    PlayerCard* player = kit::Player();
    if (!player) return false;
    // A player directly above gives the offset (0,1), so side 0, the top, decides.
    int side = Vector2IntToTrapIndex(player->Position - Position);
    return side >= 0 && IsTrapActivatedArray[static_cast<size_t>(side)];
}

Action TrapCard::Interact(Vector2Int) {
    return [] {};
}

void TrapCard::ShrinkAway(Action atShrink) {
    auto away = kit::IfAlive(*this, [this, atShrink] {
        if (atShrink) atShrink();
        DestroySelfAndFill(2);
    });
    if (cardAnimator)
        cardAnimator->PlayScaleSmall(away);
    else
        away();
}

}  // namespace gv
