/*
 * Adds a heal of 3 % of the starting health to the boss's turn, handed to CardStatusManager before
 * Tail updates the texts and checks for death.
 */
#include "cards/BossHealer.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"

namespace gv {

GV_REGISTER_COMPONENT(BossHealer);

void BossHealer::Awake() {
    // Saved because BossCard::Awake overwrites BehaveSort with 1.
    int sort = BehaveSort;
    BossCard::Awake();
    BehaveSort = sort;
}

void BossHealer::Start() {
    CardMovable = false;
    Strength();
    OriginValue = Value();
    if (cardStatusManager)
        cardStatusManager->SetIncreaseHealth012(kit::CeilInt(static_cast<float>(Value()) * 0.03f));
    CheckStatus();
}

void BossHealer::Behave() {
    PositionToMove();
    // Based on OriginValue and not on current health, so the amount stays constant: 120 gives 3.6,
    // rounded up to 4.
    if (cardStatusManager)
        cardStatusManager->SetIncreaseHealth3(
            kit::CeilInt(static_cast<float>(OriginValue) * 0.03f));
    Tail(true);
}

}  // namespace gv
