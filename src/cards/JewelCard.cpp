/*
 * Works out its gold when it starts and pays it through GoldCard::CollectGold once the player has
 * taken it. Interact builds the shrinking step first and wraps it, so that the sound comes before
 * the shrink.
 */
#include "cards/JewelCard.h"

#include <cmath>

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/GoldCard.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "presentation/CardParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(JewelCard);

void JewelCard::Start() {
    CardMovable = true;
    // Set before Behave, which refreshes the face with this amount.
    value = GoldCard::GoldAmount(*this);
    if (auto* effects = GetComponent<CardParticleManager>()) effects->EnableSpeicalBlushing();
    Behave();
}

void JewelCard::VisualUpdate() {
    // The amount stands in the bottom slot by its currency's icon.
    Card::VisualUpdate();
}

Action JewelCard::Interact(Vector2Int position) {
    Action take = kit::Shrink(*this, [this, position] {
        // The player moves in first and the gold is collected after that.
        kit::MoveInto(*this, position);
        GoldCard::CollectGold(this, Value());
    });
    return [take] {
        kit::Sfx("EatJewel");
        take();
    };
}

}  // namespace gv
