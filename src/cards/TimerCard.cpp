/*
 * Offers a random number of extra turns, drawn once in Start, and hands them to the GameManager
 * when the card is taken. The count is shown in its own label if the card has one, otherwise in
 * the big centre text.
 */
#include "cards/TimerCard.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace gv {

GV_REGISTER_COMPONENT(TimerCard);

void TimerCard::Awake() {
    Card::Awake();
    if (GameObject* label = Owner().Find("TextInverseTurnValue"))
        TextInverseTurnValue = label->GetComponent<Text>();
}

void TimerCard::Start() {
    // The upper bound is excluded, so the result is 1, 2 or 3.
    InverseTurnValue = GetWorld().RulesRandom().Range(1, 4);
    CardMovable = true;
    Behave();
}

void TimerCard::VisualUpdate() {
    Card::VisualUpdate();
    std::string label = "+" + std::to_string(InverseTurnValue);
    if (TextInverseTurnValue)
        TextInverseTurnValue->text = label;
    else
        SetTextBigCenter(label);
    // Its value only keeps it on the board: neither an attack nor health to show.
    SetTextTopAttack("");
}

void TimerCard::Behave() {
    SetTextTopAttack("");
    CheckStatus();
}

Action TimerCard::Interact(Vector2Int position) {
    return kit::Shrink(*this, [this, position] {
        // InverseTurnValue is read before kit::MoveInto, the last step that uses this card.
        if (GameManager* gm = kit::Board()) gm->InverseTurnCount(InverseTurnValue);
        kit::MoveInto(*this, position);
    });
}

}  // namespace gv
