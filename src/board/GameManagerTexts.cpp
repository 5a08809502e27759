// GameManager: the turn counter and its limit, the turn warning, the player-danger display and
// the card description screen.

#include "board/GameManager.h"
#include "board/RulesHooks.h"
#include "cards/Card.h"
#include "cards/FireTrapCard.h"
#include "cards/PlayerCard.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "generation/StageDefinition.h"
#include "presentation/SpriteAnimation.h"

namespace gv {

namespace {

constexpr Color kTurnWarningColor{0.6603774f, 0, 0, 1};
constexpr float kAlertPeak = 0.04313726f;  // 11/255
constexpr float kDangerAlpha = 0.6f;

void Paint(Text* text, Color color) {
    if (text) text->color = color;
}

}  // namespace

void GameManager::PlayTurnText(const std::string& state) {
    if (TextAnimator) TextAnimator->Play(state);
}

// Raises the counter before any card acts, since CardBehave calls this ahead of its passes, so
// everything later in the turn sees the new number. The warning covers the last turns before the
// limit: with a limit of 20, count 15 leaves 5 and stays white, count 16 leaves 4 and turns red. A
// count past the limit gives a negative remainder and goes back to white.
void GameManager::SetTurnCount() {
    turnCount += 1;
    const StageDefinition* stage = CurrentStage();
    int remaining = TurnLimit() - turnCount;
    bool few = stage && remaining >= 0 && remaining < 5;
    Color color = few ? kTurnWarningColor : Color::White();
    Paint(TextStageInfo, color);
    Paint(textCurrentTurnCount, color);
    Paint(textMaxTurnCount, color);
    PlayTurnText(few ? "TextAnimation3" : "TextAnimation2");
    if (TextBalanceTurn) TextBalanceTurn->text = std::to_string(GetBalanceTurn());
}

// Writes the numbers without changing the count. In an infinite stage the balance turn grows by
// two for each turn played, elsewhere by one: with a BalanceTurn of 10 and three turns played it
// shows 16 or 13. The maximum is hidden in an infinite stage.
void GameManager::SetTextTurnCount() {
    const StageDefinition* stage = CurrentStage();
    int balanceTurn = stage ? stage->BalanceTurn : 0;
    if (IsInfinite()) {
        if (TextBalanceTurn) TextBalanceTurn->text = std::to_string(balanceTurn + 2 * turnCount);
        if (textCurrentTurnCount) {
            textCurrentTurnCount->text = std::to_string(turnCount);
            textCurrentTurnCount->pivot = {0.5f, 0.5f};
        }
        if (textMaxTurnCount) {
            textMaxTurnCount->Owner().GetTransform().localPosition.x = 20;
            textMaxTurnCount->Owner().SetActive(false);
        }
        return;
    }
    if (TextBalanceTurn) TextBalanceTurn->text = std::to_string(turnCount + balanceTurn);
    if (textCurrentTurnCount) textCurrentTurnCount->text = std::to_string(turnCount);
    if (textMaxTurnCount)
        textMaxTurnCount->text = "/" + std::to_string(TurnLimit());
}

// PlayerMove calls this before the count goes up, so it judges the old count. With a limit of 20
// the first flash comes on the move made at count 16, one move after SetTurnCount has turned the
// numbers red.
void GameManager::CheckTurnCountDanger() {
    const StageDefinition* stage = CurrentStage();
    if (!stage) return;
    int remaining = TurnLimit() - turnCount;
    if (remaining >= 0 && remaining < 5) StartSequence(EnumTurnCountAlert());
}

// Moves the alpha by a fixed step per frame, so its length follows the frame rate. From 0 it
// climbs by 0.01 to about 0.05, the first step above kAlertPeak, then sinks ten times slower, over
// some fifty frames.
Sequence GameManager::EnumTurnCountAlert() {
    if (!ImageTurnCountDanger) co_return;
    Image* picture = ImageTurnCountDanger;
    while (picture->color.a <= kAlertPeak) {
        picture->color.a += 0.01f;
        co_await NextFrame();
    }
    while (picture->color.a >= 0) {
        picture->color.a -= 0.001f;
        co_await NextFrame();
    }
    // The falling loop stops just below zero, so the alpha is set back to exactly 0.
    picture->color.a = 0;
}

// True as soon as the count reaches the limit, not one past it. With a limit of 20, turn 20 is
// still played in full, because CheckGameEnd asks only after the passes have run. Without a stage
// there is no limit to exceed.
bool GameManager::IsOverMaxTurn() const {
    const StageDefinition* stage = CurrentStage();
    if (!stage) return false;
    return turnCount >= TurnLimit();
}

// The stage's own limit plus the bonus gathered during play; a stage limit of 20 with a bonus of
// -3 gives 17.
int GameManager::TurnLimit() const {
    const StageDefinition* stage = CurrentStage();
    return (stage ? stage->MaxTurnCount : 0) + bonusMaxTurnCount;
}

// Uses the same formula as SetTextTurnCount; a change to one has to be made in the other, or the
// number shown and the number the weapons receive drift apart.
int GameManager::GetBalanceTurn() const {
    const StageDefinition* stage = CurrentStage();
    int balanceTurn = stage ? stage->BalanceTurn : 0;
    return IsInfinite() ? balanceTurn + 2 * turnCount : turnCount + balanceTurn;
}

// Adds count to the bonus, so a negative count shortens the stage. That can bring the limit down
// to the current turn, in which case the game ends here at once without waiting for CheckGameEnd.
void GameManager::InverseTurnCount(int count) {
    bonusMaxTurnCount += count;
    PlayTurnText("TextAnimation3");
    if (IsOverMaxTurn()) GameOver();
}

// ImagesDanger holds five pairs, and a pair lights when the player's value is at or below its
// share of the maximum. With a maximum of 100 and a value of 45, the marks 60 and 50 light images
// 0 to 3, while 40 and lower are passed over. This method only lights images; dimming them is left
// to FadeDanger.
void GameManager::SetPlayerIsDanger() {
    isPlayerDanger = true;
    if (!playerCard) return;
    auto& maxHealth = RulesHooks::Get().playerMaxHealth;
    // Without the stat manager the player's starting health stands in for the maximum.
    float m = static_cast<float>(maxHealth ? maxHealth() : playerCard->OriginValue);
    float v = static_cast<float>(playerCard->Value());
    constexpr float kThresholds[] = {0.6f, 0.5f, 0.4f, 0.3f, 0.2f};
    bool lit = false;
    for (size_t pair = 0; pair < 5; ++pair) {
        if (m * kThresholds[pair] < v) continue;
        for (size_t i = pair * 2; i < pair * 2 + 2; ++i)
            if (ImagesDanger[i]) {
                ImagesDanger[i]->color.a = kDangerAlpha;
                lit = true;
            }
    }
    // A fade still running would overwrite the alphas just set on its next frame.
    if (lit) StopSequence(dangerFade);
}

void GameManager::SetPlayerIsNotDanger() {
    isPlayerDanger = false;
    FadeDanger(0);
}

// Ends the previous fade first so that two never write the same images, and keeps the handle so
// SetPlayerIsDanger can stop this one.
void GameManager::FadeDanger(float alpha) {
    StopSequence(dangerFade);
    dangerFade = StartSequence(EnumFadeDanger(alpha));
}

// Blends each image from the alpha it had at the start to the target over one second of game time.
// From 0.6 to 0, a quarter of a second in gives 0.45. Missing images are passed over.
Sequence GameManager::EnumFadeDanger(float alpha) {
    std::array<float, 10> from{};
    for (size_t i = 0; i < ImagesDanger.size(); ++i)
        from[i] = ImagesDanger[i] ? ImagesDanger[i]->color.a : 0;
    float elapsed = 0;
    while (elapsed < 1) {
        co_await NextFrame();
        elapsed += GetWorld().GetTime().deltaTime;
        // Held at 1 so that a long last frame lands on the target instead of shooting past it.
        float k = elapsed >= 1 ? 1 : elapsed;
        for (size_t i = 0; i < ImagesDanger.size(); ++i)
            if (ImagesDanger[i]) ImagesDanger[i]->color.a = from[i] + (alpha - from[i]) * k;
    }
}

void GameManager::ShowCardDesc(Card* card) {
    if (!card) return;
    RulesHooks::Sound("Paper");
    if (CanvasCardDesc) {
        CanvasCardDesc->SetActive(true);
        if (auto* opening = CanvasCardDesc->GetComponent<Animator>()) opening->Play("Open");
    }
    World& world = GetWorld();
    // The earlier picture is remembered by id rather than by pointer, so it can be looked up even
    // if it has been destroyed in the meantime. The id is then cleared, so none is left over when
    // there is no panel to build a new picture on.
    if (GameObject* previous = world.FindById(descPictureId)) world.Destroy(previous);
    descPictureId = 0;
    if (CanvasCardDescPanel) {
        GameObject& copy = world.CreateObject("CardDescPicture", CanvasCardDescPanel);
        Image& picture = copy.AddComponent<Image>();
        if (card->ImageCharactor) {
            picture.sprite = card->ImageCharactor->sprite;
            picture.color = card->ImageCharactor->color;
        }
        SpriteAnimation& frames = copy.AddComponent<SpriteAnimation>();
        frames.sprites = card->sprites;
        frames.image = &picture;
        if (ImageCard) copy.SetWorldPosition(ImageCard->WorldPosition());
        // On the panel the copy stands at the card picture's point, half as large again as the
        // picture is on the board (so it still fits the card drawn behind it).
        if (const RectTransform* frame = ImageCard ? ImageCard->GetComponent<RectTransform>() : nullptr) {
            RectTransform& own = copy.AddComponent<RectTransform>();
            own.anchoredPosition = frame->anchoredPosition;
            own.sizeDelta = frame->sizeDelta;
            // The size on the board wins over the frame's size when the card has one: a 100 by 120
            // picture appears as 150 by 180 after the scaling below.
            if (const RectTransform* board =
                    card->ImageCharactor ? card->ImageCharactor->GetComponent<RectTransform>() : nullptr)
                own.sizeDelta = board->sizeDelta;
            own.pivot = frame->pivot;
            own.anchorMin = frame->anchorMin;
            own.anchorMax = frame->anchorMax;
            picture.preserveAspect = true;
        }
        copy.GetTransform().localScale = {1.5f, 1.5f, 1};
        if (auto* trap = dynamic_cast<FireTrapCard*>(card); trap && !trap->FireOnDesc.empty()) {
            GameObject& flames = world.CreateObject("FireOnDesc", &copy);
            Image& fire = flames.AddComponent<Image>();
            fire.sprite = trap->FireOnDesc;
            fire.preserveAspect = true;
            fire.color.a = 0.9f;
            // Licking up from the grate's lower half, so the trap still shows behind them.
            RectTransform& box = flames.AddComponent<RectTransform>();
            // For a picture of 100 by 100 the flames get a box of 60 by 60, moved 15 down.
            if (const RectTransform* own = copy.GetComponent<RectTransform>()) {
                box.sizeDelta = own->sizeDelta * 0.6f;
                box.anchoredPosition = {0, -own->sizeDelta.y * 0.15f};
            }
        }
        descPictureId = copy.Id();
    }
    if (TextCardName) TextCardName->text = card->CardName;
    if (TextCardDesc) TextCardDesc->text = card->CardDesc;
}

}  // namespace gv
