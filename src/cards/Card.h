#pragma once
// Card: the abstract base of every card on the board. It holds what all cards share: the value
// (health for living cards, an amount for items), the cell, the growth constants the balance
// formulas read, the pass in which the card acts, immunities and shield state, the face (texts,
// pictures, direction signs, frame animation) and the hooks through which the board drives it
// each turn. Each kind overrides Interact and Behave and may refine damage, checks and drawing.

#include <functional>
#include <string>
#include <vector>

#include "cards/GameEntity.h"
#include "cards/ICard.h"
#include "engine/Vector.h"

namespace gv {

class CardAnimator;
class CardStatusManager;
class Image;
class Text;

using Action = std::function<void()>;

class Card : public GameEntity, public ICard {
  public:
    // Template data.
    bool IsFireImmune = false;
    bool IsPoisionImmune = false;
    float HealthInitial = 0, HealthC = 0;
    float WeaponInitial = 0, WeaponC = 0;
    std::vector<std::string> sprites;
    float timeToNextAnimate = 0.1f;
    int BehaveSort = 0;
    float ButtonHoldTime = 1;
    std::string CardName = "이름없음";
    std::string CardDesc = "설명없음";
    bool ShowTextDamage = true;
    float animationSpeed = 1400;

    // Run-time state.
    float animateTime = 0;
    int animateIndex = 0;
    int animationDirection = 1;
    bool IsNeedToDestroy = false;
    bool IsDisableDivinShield = false;
    bool IsEnableDivineShield = false;
    bool IsPointerDown = false;
    float t = 0;
    int FirstDelayedPosion = 0, SecondDelayedPosion = 0, ThirdDelayedPosion = 0,
        FourthDelayedPosion = 0, FifthDelayedPosion = 0;
    bool IsInFrozen = false, NeedToFrozenOff = false;
    int frozenEffectDamage = 0;
    bool IsInFire = false, NeedToFireOff = false;
    int IsInFireTurnLeft = 0;
    int popupCount = 0;
    int OriginValue = 0;
    bool CardMovable = false;
    Vector2Int Position;

    // Found at creation (children of the card named as the fields).
    CardStatusManager* cardStatusManager = nullptr;
    CardAnimator* cardAnimator = nullptr;
    Image* ImageBackground = nullptr;
    Image* ImageCharactor = nullptr;
    Image *ImageTopSign = nullptr, *ImageRightSign = nullptr, *ImageBottomSign = nullptr,
          *ImageLeftSign = nullptr;
    GameObject* TextTopPopup = nullptr;
    GameObject* Particles = nullptr;
    Text *TextBigCenter = nullptr, *TextSmallTopLeft = nullptr, *TextSmallTopRight = nullptr,
         *TextSmallBottmLeft = nullptr, *TextSmallBottmRight = nullptr, *TextTopAttack = nullptr,
         *TextBotTitle = nullptr, *TextBotHP = nullptr;
    GameObject* GOPosionDisplay = nullptr;
    GameObject *GOPosionTickFirst = nullptr, *GOPosionTickSecond = nullptr,
               *GOPosionTickThird = nullptr, *GOPosionTickFourth = nullptr;
    Text* TextPosionDamage = nullptr;
    std::vector<GameObject*> objectsToActivate;

    void Load(const Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEvent&) override { PointerEnter(); }
    void OnPointerUp(const PointerEvent&) override { PointerExit(); }
    void OnPointerClick(const PointerEvent&) override { OnClick(); }

    virtual std::string ToString() const;
    void SetTextBigCenter(const std::string& text) override;
    void SetTextSmallTopLeft(const std::string& text) override;
    void SetTextSmallTopRight(const std::string& text) override;
    void SetTextSmallBottmLeft(const std::string& text) override;
    void SetTextSmallBottmRight(const std::string& text) override;

    virtual int Value() const { return value; }
    // Stores the value (no clamping) and redraws.
    virtual void SetValue(int v);
    // Lowers the value by num with the red flash, the slash effect when hit, and a popup.
    virtual void DecreaseValue(int num, bool hit);
    // The action the board runs at once when the player moves onto this card from position.
    virtual Action Interact(Vector2Int position) = 0;
    // The card's action in its turn pass.
    virtual void Behave() = 0;
    // Removes the card (and refills its cell) once its value is spent or it is marked.
    virtual void CheckStatus();
    virtual void VisualUpdate();
    // The number in the card's bottom slot (TextBotHP, with the icon its template gives): the
    // amount for the items that have one; nothing for cards that carry no such number.
    virtual std::string BottomNumber() const { return ""; }

    // The value of cards that no damage may take off the board (hearts, shields, weapons): no
    // number of the card, so never shown.
    static constexpr int kUnbreakable = 9999999;
    // A number as a card face shows it: nothing for kUnbreakable and never below 0, though the
    // value itself may fall below (a card is removed at its next check).
    static std::string Shown(int number);

    // Moves the display to the world point of Position.
    void ResetPosition();
    // The status tick of the card's schedule.
    virtual void ActivateTempValue();
    void ShowCardDesc();
    void PointerEnter() {
        t = 0;
        IsPointerDown = true;
    }
    void PointerExit() { IsPointerDown = false; }
    void EnableDivineShield();
    void DisableDivineShield();
    // Clears the first three slots of the delayed poison queue.
    void Detox();
    // Advances the delayed poison queue; poison from it never takes the value below 1.
    void PosionTick();
    void DrinkPoisonPotion();
    void DrinkHealPotion();
    void SetTextTopAttack(const std::string& text);
    void SetTextBotTitle(const std::string& text);
    void SetTextBotHP(const std::string& text);
    Image* GetImageCharactor() const { return ImageCharactor; }
    void SetTextTopPopup(const std::string& text);
    void SetTextTopPopup(const std::string& text, Color color);
    void SetTextTopPopup(const std::string& text, Color color, Card* source);
    bool NeedToDestroyCard() const;
    void DestroySelfAndFill(int AnimationType);
    void DestroySelf();
    // Hides every direct child (a blank face while the card turns).
    void EmptyCard();
    // Shows again the children that were active at creation.
    void FillCard();
    // A lunge of the character picture toward direction that holds the animation gate; the hit
    // (action) lands at the furthest point.
    void Stab(Vector2Int direction, Action action);

    // The card's click: a move toward it, unless the animation gate is closed.
    virtual void OnClick();
    // Whether this card belongs to the countdown family (bombs, countdown monsters, the egg).
    virtual bool IsCountdownCard() const { return false; }

    static constexpr Color kAttackUpColor{0, 0.6509804f, 0, 1};
    static constexpr Color kAttackDownColor{0.6509804f, 0, 0, 1};

  protected:
    int value = 0;

  private:
    Sequence EnumStab(Vector2Int direction, Action action);
    int openStabBrackets = 0;
};

}  // namespace gv
