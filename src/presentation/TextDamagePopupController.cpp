/*
 * Connects the rules' popup hook to popup objects built from a template. A hook call works out the
 * position with PopupPoint, then the longest MakePopup instantiates the template, places it and
 * hands card, text and color to the TextDamagePopup on it. The card's popupCount links the two
 * steps: it is read for the height here and raised by the popup afterwards.
 */
#include "presentation/TextDamagePopupController.h"

#include "board/RulesHooks.h"
#include "cards/Card.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "generation/CardGenerator.h"
#include "presentation/TextDamagePopup.h"

namespace gv {

GV_REGISTER_COMPONENT(TextDamagePopupController);

TextDamagePopupController* TextDamagePopupController::Instance() {
    return InstanceOf<TextDamagePopupController>();
}

void TextDamagePopupController::Load(const Fields& f) {
    f.Read("PopupTemplate", PopupTemplate);
}

void TextDamagePopupController::Awake() {
    // An instance that fails the claim must not install the hook.
    if (!ClaimSingleInstance(this, false)) return;
    // The hook captures nothing and looks the controller up at each call, so it does nothing when
    // there is none.
    RulesHooks::Get().popup = [](Card& card, const std::string& text, Color color, Card* source) {
        if (TextDamagePopupController* self = Instance())
            self->MakePopup(&card, PopupPoint(card), text, color, source);
    };
}

Vector3 TextDamagePopupController::PopupPoint(const Card& card) {
    Vector3 anchor =
        card.TextTopPopup ? card.TextTopPopup->WorldPosition() : card.Owner().WorldPosition();
    // The stack step is in the board's own units (card pixels), whatever scale draws the board.
    CardGenerator* generator = CardGenerator::Instance();
    float unit = generator ? generator->Target().WorldScale().y : 1;
    // With a board scale of 0.5 and 2 popups open, the next one sits 120 * 0.5 * 2 = 120 world
    // units above the anchor; the first one sits on it.
    Vector3 point = anchor + Vector3{0, kStack * unit * static_cast<float>(card.popupCount), 0};
    point.z = anchor.z + kDepth;
    return point;
}

TextDamagePopup* TextDamagePopupController::MakePopup(Card* card, Vector3 position,
                                                      const std::string& text) {
    return MakePopup(card, position, text, Color::Red(), nullptr);
}

TextDamagePopup* TextDamagePopupController::MakePopup(Card* card, Vector3 position,
                                                      const std::string& text, Color color) {
    return MakePopup(card, position, text, color, nullptr);
}

TextDamagePopup* TextDamagePopupController::MakePopup(Card* card, Vector3 position,
                                                      const std::string& text, Color color,
                                                      Card* afterCard) {
    Resources& resources = GetWorld().GetResources();
    if (!resources.Has(PopupTemplate)) {
        Log::Warning("존재하지 않는 카드 종류 입니다. 프리팹을 확인해 주세요");
        return nullptr;
    }
    // Made under the controller, so a popup drawn in card pixels takes the board's scale.
    GameObject* object = resources.Instantiate(PopupTemplate, &Owner());
    // Callers get null when the template is unknown or cannot be instantiated.
    if (!object) return nullptr;
    object->SetWorldPosition(position);
    TextDamagePopup* popup = object->GetComponent<TextDamagePopup>();
    if (!popup) popup = &object->AddComponent<TextDamagePopup>();
    // Raises popupCount, so the position has to be computed before this call, or the popup would
    // stack above itself.
    popup->MakePupup(card, text, color, afterCard);
    return popup;
}

}  // namespace gv
