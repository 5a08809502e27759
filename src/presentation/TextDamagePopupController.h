#pragma once
// TextDamagePopupController: makes the floating numbers that rise from a card when it loses or
// gains health. It serves the cards' popup hook: a popup is placed at the card's popup anchor,
// 120 units higher for every popup already open on the card, so new ones stack above the old.
// The step is in the board's units (card pixels); popups are made under the controller's
// object, so a controller scaled like the board draws them at the size of the cards.

#include <string>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace gv {

class Card;
class TextDamagePopup;

class TextDamagePopupController : public Component {
  public:
    static TextDamagePopupController* Instance();
    std::string PopupTemplate = "Prefabs/InGame/TextDamagePopup";
    static constexpr float kStack = 120;
    // Popups float this far in front of their card, over the card's effects.
    static constexpr float kDepth = -100;

    void Load(const Fields& f) override;
    void Awake() override;

    TextDamagePopup* MakePopup(Card* card, Vector3 position, const std::string& text);
    TextDamagePopup* MakePopup(Card* card, Vector3 position, const std::string& text, Color color);
    TextDamagePopup* MakePopup(Card* card, Vector3 position, const std::string& text, Color color,
                               Card* afterCard);
    // The anchor of the card's next popup.
    static Vector3 PopupPoint(const Card& card);
};

}  // namespace gv
