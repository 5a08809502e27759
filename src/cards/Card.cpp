/*
 * Gives the card kinds their common base: it finds the child objects and texts of the card, keeps
 * and redraws its value, and reports hits, shields and poison through RulesHooks. Awake must run
 * first, since it fills the pointers that the setters and animations use. A change of value does
 * not remove a card; CheckStatus later reads the value and the IsNeedToDestroy mark and asks
 * GameManager to destroy it. Clicks become player moves, refused while CardAnimationManager
 * reports an animation, and a stab opens and closes that same gate.
 */
#include "cards/Card.h"

#include <algorithm>

#include <cstdlib>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/RulesHooks.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"

namespace gv {

namespace {

// Gives null when either the child or its component is missing, so a template may leave out parts
// it does not use.
template <class T>
T* ComponentAt(GameObject& root, const char* path) {
    GameObject* child = root.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

// Accepts a null text, which lets callers set labels that this card's template does not have.
void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

// A kind with template fields of its own extends this and calls the base first, as BossDragon
// does.
void Card::Load(const Fields& f) {
    f.Read("IsFireImmune", IsFireImmune);
    f.Read("IsPoisionImmune", IsPoisionImmune);
    f.Read("HealthInitial", HealthInitial);
    f.Read("HealthC", HealthC);
    f.Read("WeaponInitial", WeaponInitial);
    f.Read("WeaponC", WeaponC);
    f.Read("sprites", sprites);
    f.Read("timeToNextAnimate", timeToNextAnimate);
    f.Read("BehaveSort", BehaveSort);
    f.Read("ButtonHoldTime", ButtonHoldTime);
    f.Read("CardName", CardName);
    f.Read("CardDesc", CardDesc);
    f.Read("ShowTextDamage", ShowTextDamage);
    f.Read("animationSpeed", animationSpeed);
    f.Read("Value", value);
    f.Read("OriginValue", OriginValue);
}

void Card::Awake() {
    GameObject& self = Owner();
    cardStatusManager = GetComponent<CardStatusManager>();
    cardAnimator = GetComponent<CardAnimator>();
    ButtonHoldTime = 1;
    ImageBackground = GetComponent<Image>();
    Particles = self.Find("Particles");
    TextTopPopup = self.Find("TextTopPopup");
    // A picture the template assigned already stays.
    if (!ImageCharactor) ImageCharactor = ComponentAt<Image>(self, "ImageCharactor");
    if (!ImageTopSign) ImageTopSign = ComponentAt<Image>(self, "ImageTopSign");
    if (!ImageRightSign) ImageRightSign = ComponentAt<Image>(self, "ImageRightSign");
    if (!ImageBottomSign) ImageBottomSign = ComponentAt<Image>(self, "ImageBottomSign");
    if (!ImageLeftSign) ImageLeftSign = ComponentAt<Image>(self, "ImageLeftSign");
    TextBigCenter = ComponentAt<Text>(self, "TextBigCenter");
    TextSmallTopLeft = ComponentAt<Text>(self, "TextSmallTopLeft");
    TextSmallTopRight = ComponentAt<Text>(self, "TextSmallTopRight");
    TextSmallBottmLeft = ComponentAt<Text>(self, "TextSmallBottmLeft");
    TextSmallBottmRight = ComponentAt<Text>(self, "TextSmallBottmRight");
    TextTopAttack = ComponentAt<Text>(self, "TextTopAttack");
    TextBotTitle = ComponentAt<Text>(self, "TextBotTitle");
    TextBotHP = ComponentAt<Text>(self, "TextBotHP");
    GOPosionDisplay = self.Find("Poision");
    GOPosionTickFirst = self.Find("Poision/count/1");
    GOPosionTickSecond = self.Find("Poision/count/2");
    GOPosionTickThird = self.Find("Poision/count/3");
    GOPosionTickFourth = self.Find("Poision/count/4");
    TextPosionDamage = ComponentAt<Text>(self, "Poision/TextPosionDamage");
    // Remembers the children that are active now, so FillCard can bring back just these and leave
    // those hidden from the start alone.
    objectsToActivate.clear();
    for (GameObject* child : self.Children())
        if (child->ActiveSelf()) objectsToActivate.push_back(child);
    // Every kind may slide when the line behind the player closes up, except those that
    // clear this again (bosses).
    CardMovable = true;
}

void Card::Update() {
    float dt = GetWorld().GetTime().deltaTime;
    if (IsPointerDown) {
        t += dt;
        if (t >= ButtonHoldTime) {
            // Cleared so that one long press opens the description once.
            IsPointerDown = false;
            ShowCardDesc();
        }
    }
    // A single picture must not enter here: the index would step to -1 and read past the list.
    if (sprites.size() > 1) {
        animateTime += dt;
        if (animateTime >= timeToNextAnimate) {
            animateTime = 0;
            // The index swings between both ends and its absolute value picks the picture. With 3
            // sprites, going up from 0, it runs 1, 2, 1, 0, -1, -2, -1, 0, which shows 1, 2, 1, 0,
            // 1, 2, 1, 0.
            if (std::abs(animateIndex) >= static_cast<int>(sprites.size()) - 1)
                animationDirection = -animationDirection;
            animateIndex += animationDirection;
            if (ImageCharactor)
                ImageCharactor->sprite = sprites[static_cast<size_t>(std::abs(animateIndex))];
        }
    }
}

void Card::OnDestroy() {
    // A card that goes away mid-lunge must not keep the gate closed.
    if (auto* gate = CardAnimationManager::Instance())
        for (; openStabBrackets > 0; --openStabBrackets) gate->IncreaseEnd();
    if (GameManager* gm = GameManager::Instance()) {
        // Cleared only while the cell still points to this card, because a new card may already
        // have taken the place.
        if (gm->Cards.Get(Position) == this) gm->Cards.Set(Position, nullptr);
        if (gm->playerCard && static_cast<Card*>(gm->playerCard) == this) gm->playerCard = nullptr;
    }
}

std::string Card::ToString() const {
    return "ObjectName:" + Owner().Name() + "\nX:" + std::to_string(Position.x) +
           "\nY:" + std::to_string(Position.y);
}

void Card::SetTextBigCenter(const std::string& text) {
    SetText(TextBigCenter, text);
}
void Card::SetTextSmallTopLeft(const std::string& text) {
    SetText(TextSmallTopLeft, text);
}
void Card::SetTextSmallTopRight(const std::string& text) {
    SetText(TextSmallTopRight, text);
}
void Card::SetTextSmallBottmLeft(const std::string& text) {
    SetText(TextSmallBottmLeft, text);
}
void Card::SetTextSmallBottmRight(const std::string& text) {
    SetText(TextSmallBottmRight, text);
}
void Card::SetTextTopAttack(const std::string& text) {
    SetText(TextTopAttack, text);
}
void Card::SetTextBotTitle(const std::string& text) {
    SetText(TextBotTitle, text);
}
void Card::SetTextBotHP(const std::string& text) {
    SetText(TextBotHP, text);
}

void Card::SetValue(int v) {
    value = v;
    VisualUpdate();
}

// Subtracts without a floor and does not remove the card: 3 hit for 5 becomes -2, and a later
// CheckStatus acts on it. A num of 0 has no flash, effect or popup. The hit flag decides only
// about the slash effect.
void Card::DecreaseValue(int num, bool hit) {
    if (num == 0) return;
    if (ShowTextDamage && cardAnimator) {
        cardAnimator->MakeCardRed();
        // Ends the red flash after 0.2 s.
        cardAnimator->Invoke("MakeCardLight", 0.2f);
    }
    SetValue(Value() - num);
    if (hit) RulesHooks::Effect(*this, "Slash");
    SetTextTopPopup("-" + std::to_string(num));
}

void Card::CheckStatus() {
    if (Value() <= 0 || IsNeedToDestroy)
        if (GameManager* gm = GameManager::Instance()) gm->DestroyCardAndFill(Position, 2);
    // Runs even after the card was destroyed above, so this object has to outlive the
    // DestroyCardAndFill call.
    VisualUpdate();
}

// Numbers from kUnbreakable upward are shown as blank, and negative ones as 0, since a value may
// fall below zero before the card is checked.
std::string Card::Shown(int number) {
    if (number >= kUnbreakable) return "";
    return std::to_string(number < 0 ? 0 : number);
}

void Card::VisualUpdate() {
    SetTextBotHP(BottomNumber());
    if (!TextTopAttack) return;
    // Only the net change counts: 3 up and 1 down give 2 and the raised colour, while equal
    // amounts cancel out to black. A card without a status manager counts as unchanged.
    int d = cardStatusManager
                ? cardStatusManager->TempIncreaseAttack() - cardStatusManager->TempDecreaseAttack()
                : 0;
    TextTopAttack->color = d >= 1 ? kAttackUpColor : (d <= -1 ? kAttackDownColor : Color::Black());
}

void Card::ResetPosition() {
    CardGenerator* generator = CardGenerator::Instance();
    if (!generator) return;
    Vector2 point = generator->getPosition(Position);
    Vector3 world = Owner().WorldPosition();
    // Only x and y come from the grid; z is kept so the card's depth does not change.
    Owner().SetWorldPosition({point.x, point.y, world.z});
}

void Card::ActivateTempValue() {
    if (cardStatusManager) cardStatusManager->ActivateTempValue();
}

void Card::ShowCardDesc() {
    if (GameManager* gm = GameManager::Instance()) gm->ShowCardDesc(this);
}

void Card::EnableDivineShield() {
    RulesHooks::Effect(*this, "DivineShieldOn");
    IsEnableDivineShield = true;
}

void Card::DisableDivineShield() {
    Log::Debug("DisableDivineShield");
    RulesHooks::Effect(*this, "DivineShieldOff");
    IsEnableDivineShield = false;
}

void Card::Detox() {
    FirstDelayedPosion = 0;
    SecondDelayedPosion = 0;
    ThirdDelayedPosion = 0;
}

// The five delayed slots form a queue of coming poison damage. A tick applies the first slot and
// moves the others one forward: 2, 3, 0, 0, 0 costs 2 now and leaves 3, 0, 0, 0, 0 for the next.
void Card::PosionTick() {
    // Without this the floor of 1 below would bring a dead card back to life.
    if (Value() <= 0) return;
    bool any = FirstDelayedPosion || SecondDelayedPosion || ThirdDelayedPosion ||
               FourthDelayedPosion || FifthDelayedPosion;
    if (any) {
        // The shield is used up in place of this tick's damage, even if the first slot is empty
        // and the poison waits in a later one.
        if (IsEnableDivineShield) {
            Detox();
            DisableDivineShield();
        } else {
            if (FirstDelayedPosion != 0) {
                SetTextTopPopup("-" + std::to_string(FirstDelayedPosion));
                RulesHooks::Effect(*this, "Poison");
                int next = Value() - FirstDelayedPosion;
                // Poison alone does not kill: a value of 5 with 8 poison ends at 1, not -3.
                SetValue(next <= 0 ? 1 : next);
            }
            FirstDelayedPosion = SecondDelayedPosion;
            SecondDelayedPosion = ThirdDelayedPosion;
            ThirdDelayedPosion = FourthDelayedPosion;
            FourthDelayedPosion = FifthDelayedPosion;
            FifthDelayedPosion = 0;
        }
    }
    GameObject* ticks[4] = {GOPosionTickFirst, GOPosionTickSecond, GOPosionTickThird,
                            GOPosionTickFourth};
    // Read after the shift, so the icons show the ticks still to come. They are refreshed without
    // poison too, which turns off old ones. The fifth slot has no icon until it moves up.
    int slots[4] = {FirstDelayedPosion, SecondDelayedPosion, ThirdDelayedPosion,
                    FourthDelayedPosion};
    for (int k = 0; k < 4; ++k)
        if (ticks[k]) ticks[k]->SetActive(slots[k] != 0);
}

void Card::DrinkPoisonPotion() {
    RulesHooks::Effect(*this, "DrinkPoison");
}
void Card::DrinkHealPotion() {
    RulesHooks::Effect(*this, "DrinkHeal");
}

void Card::SetTextTopPopup(const std::string& text) {
    // A number without a colour of its own is damage: red, like every other hit.
    SetTextTopPopup(text, Color::Red(), nullptr);
}

void Card::SetTextTopPopup(const std::string& text, Color color) {
    SetTextTopPopup(text, color, nullptr);
}

// The other overloads end here, so ShowTextDamage silences them as well. The hook may be unset,
// and then no popup appears.
void Card::SetTextTopPopup(const std::string& text, Color color, Card* source) {
    if (!ShowTextDamage) return;
    if (auto& popup = RulesHooks::Get().popup) popup(*this, text, color, source);
}

// Countdown cards qualify whatever their value is.
bool Card::NeedToDestroyCard() const {
    return Value() <= 0 || IsCountdownCard();
}

void Card::DestroySelfAndFill(int AnimationType) {
    if (GameManager* gm = GameManager::Instance()) gm->DestroyCardAndFill(Position, AnimationType);
}

void Card::DestroySelf() {
    if (GameManager* gm = GameManager::Instance()) gm->DestroyCard(Position);
}

// Hides the children but keeps the card object itself, so it can still animate; a dying boss uses
// this before it is removed.
void Card::EmptyCard() {
    for (GameObject* child : Owner().Children()) child->SetActive(false);
}

// Undoes EmptyCard for the children noted in Awake; a child added later is not brought back.
void Card::FillCard() {
    for (GameObject* child : objectsToActivate) child->SetActive(true);
}

void Card::OnClick() {
    CardAnimationManager* gate = CardAnimationManager::Instance();
    // Clicks during an animation are dropped and not queued, so a move cannot start on a board
    // that is still changing.
    if (gate && gate->IsPlayingAnimation()) {
        Log::Debug("animator.IsPlayingAnimation");
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->playerCard) return;
    // The move is the offset from the player: a card at (2, 1) with the player at (1, 1) gives (1,
    // 0).
    gm->PlayerMove(Position - gm->PlayerPosition());
}

void Card::Stab(Vector2Int direction, Action action) {
    StartSequence(EnumStab(direction, std::move(action)));
}

// Lunges the picture in the given direction, runs the action at full reach and brings the picture
// back. Without a picture the timing and the action stay the same, so the outcome of a fight does
// not depend on it.
Sequence Card::EnumStab(Vector2Int direction, Action action) {
    if (auto* gate = CardAnimationManager::Instance()) {
        gate->IncreaseStart();
        // Counted per card so that OnDestroy can close what an interrupted stab left open.
        ++openStabBrackets;
    }
    Transform* picture = ImageCharactor ? &ImageCharactor->Owner().GetTransform() : nullptr;
    // Out 120 px in 8 frames' time, the blow, then back in 31 frames' time.
    const float outTime = kit::Frames(8), backTime = kit::Frames(31);
    const Vector3 start = picture ? picture->localPosition : Vector3{};
    const Vector3 reach = start + Vector3{direction.x * 120.0f, direction.y * 120.0f, 0};
    // The way back is 4 px longer than the way out: from 0 the picture goes to 120, then to -4,
    // and is set to 0 at the end.
    const Vector3 back{direction.x * -124.0f, direction.y * -124.0f, 0};
    for (float t = 0; kit::Within(t, outTime); t += GetWorld().GetTime().deltaTime) {
        // One frame is added so the first step already moves: over 8 frames k runs from 1/8 to 1.
        float k = std::min(1.0f, (t + kit::Frames(1)) / outTime);
        if (picture) picture->localPosition = start + (reach - start) * k;
        co_await NextFrame();
    }
    // The gate is still held here, so what the action does falls within the animation.
    if (action) action();
    for (float t = 0; kit::Within(t, backTime); t += GetWorld().GetTime().deltaTime) {
        float k = std::min(1.0f, (t + kit::Frames(1)) / backTime);
        if (picture) picture->localPosition = reach + back * k;
        co_await NextFrame();
    }
    // Sets x and y to zero and not to the start, so a lunge begun from a shifted position leaves
    // no lasting offset.
    if (picture) picture->localPosition = {0, 0, picture->localPosition.z};
    // Each stab closes just one bracket, so overlapping stabs keep the gate held until the last
    // one ends.
    if (openStabBrackets > 0) {
        --openStabBrackets;
        if (auto* gate = CardAnimationManager::Instance()) gate->IncreaseEnd();
    }
}

}  // namespace gv
