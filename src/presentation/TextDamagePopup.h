#pragma once
// TextDamagePopup: one floating number. It raises its card's open-popup count while it shows,
// fades in, fades out over about a second, shrinks away during its last half second, then
// lowers the count (of afterCard when one was given) and removes itself. Cards are held by
// object id, so a card gone meanwhile is simply not counted down.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/Vector.h"

namespace gv {

class Card;
class Text;

class TextDamagePopup : public Component {
  public:
    Text* Text_ = nullptr;
    uint64_t cardId = 0;
    uint64_t afterCardId = 0;
    std::string afterCardName;

    void Awake() override;
    void MakePupup(Card* card, const std::string& text);
    void MakePupup(Card* card, const std::string& text, Color color);
    void MakePupup(Card* card, const std::string& text, Color color, Card* afterCard);
    void SetTextColor(Color color);
    void DestroyText();

  private:
    Sequence EnumShow();
    Card* Find(uint64_t id) const;
    bool ended = false;
};

}  // namespace gv
