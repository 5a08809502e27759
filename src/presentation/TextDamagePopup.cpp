/*
 * Runs one popup from its text and color to its own removal. The MakePupup overloads end in the
 * longest one, which stores object ids, counts the popup on its card and starts EnumShow; that
 * sequence animates alpha and scale frame by frame and finishes in DestroyText. Awake has to find
 * the label first, yet without one the timing and the counting still run.
 */
#include "presentation/TextDamagePopup.h"

#include <algorithm>

#include "cards/Card.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace gv {

GV_REGISTER_COMPONENT(TextDamagePopup);

void TextDamagePopup::Awake() {
    Text_ = GetComponent<Text>();
    if (!Text_)
        if (GameObject* label = Owner().Find("Text")) Text_ = label->GetComponent<Text>();
}

Card* TextDamagePopup::Find(uint64_t id) const {
    GameObject* object = id ? GetWorld().FindById(id) : nullptr;
    return object ? object->GetComponent<Card>() : nullptr;
}

void TextDamagePopup::MakePupup(Card* card, const std::string& text) {
    MakePupup(card, text, Color::Red(), nullptr);
}

void TextDamagePopup::MakePupup(Card* card, const std::string& text, Color color) {
    MakePupup(card, text, color, nullptr);
}

void TextDamagePopup::MakePupup(Card* card, const std::string& text, Color color, Card* afterCard) {
    cardId = card ? card->Owner().Id() : 0;
    afterCardId = afterCard ? afterCard->Owner().Id() : 0;
    if (afterCard) afterCardName = afterCard->CardName;
    if (card) card->popupCount += 1;
    if (Text_) Text_->text = text;
    SetTextColor(color);
    StartSequence(EnumShow());
}

void TextDamagePopup::SetTextColor(Color color) {
    if (Text_) Text_->color = color;
}

Sequence TextDamagePopup::EnumShow() {
    float s = 1;
    float alpha = Text_ ? Text_->color.a : 1;
    // Starts from the color's own alpha, so an opaque color passes through here in a single frame
    // that has a positive delta.
    while (alpha <= 1) {
        alpha += GetWorld().GetTime().deltaTime;
        if (Text_) Text_->color.a = std::min(alpha, 1.0f);
        co_await NextFrame();
    }
    alpha = 1;
    for (;;) {
        float dt = GetWorld().GetTime().deltaTime;
        if (alpha < 0.1f) break;
        // Alpha falls by 0.8 a second, so going from 0.5 to 0.1 takes 0.5 s, in which the scale
        // loses 2 * 0.5 = 1 and reaches about zero.
        if (alpha < 0.5f) {
            s -= 2 * dt;
            float k = std::max(0.0f, s);
            GetTransform().localScale = {k, k, k};
        }
        alpha -= 0.8f * dt;
        if (Text_) Text_->color.a = alpha;
        co_await NextFrame();
    }
    DestroyText();
}

void TextDamagePopup::DestroyText() {
    // Lets the count drop once per popup, however often this is called.
    if (ended) return;
    ended = true;
    uint64_t id = afterCardId ? afterCardId : cardId;
    if (afterCardId) Log::Debug("DestroyText" + afterCardName);
    if (Card* card = Find(id)) card->popupCount = std::max(0, card->popupCount - 1);
    GetWorld().Destroy(&Owner());
}

}  // namespace gv
