/*
 * Keeps a stone on the board while blows wear it down, then replaces it with a jewel.
 * GoldMineCount, not the card's value, tracks the wear: a touch through Interact and a blast
 * through DecreaseValue both lower it, and PayOut credits GoldMineValue each time. At zero both
 * paths reach Open, where the opened flag lets the swap be tried only once.
 */
#include "cards/GoldStoneCard.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/GoldCard.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"
#include "presentation/CardParticleManager.h"
#include "presentation/ParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(GoldStoneCard);

void GoldStoneCard::Load(const Fields& f) {
    Card::Load(f);
    f.Read("GoldMineCount", GoldMineCount);
    f.Read("goldImageListOnHealth1", goldImageListOnHealth1);
    f.Read("goldImageListOnHealth2", goldImageListOnHealth2);
    f.Read("goldImageListOnHealth3", goldImageListOnHealth3);
}

void GoldStoneCard::Start() {
    value = 9999999;
    // Must be set before VisualUpdate, which prints it in the bottom slot.
    GoldMineValue = GoldCard::GoldAmount(*this);
    CardMovable = true;
    if (auto* effects = GetComponent<CardParticleManager>()) effects->EnableSpeicalBlushing();
    VisualUpdate();
}

// The picture lists are numbered by wear, not by blows left: count 3 shows list 1, count 2 list 2,
// and 1 or 0 list 3.
void GoldStoneCard::VisualUpdate() {
    Log::Debug("GoldMineCount" + std::to_string(GoldMineCount));
    const auto& pictures = GoldMineCount == 3   ? goldImageListOnHealth1
                           : GoldMineCount == 2 ? goldImageListOnHealth2
                                                : goldImageListOnHealth3;
    // An empty list leaves the previous pictures in place.
    if (!pictures.empty()) sprites = pictures;
    SetTextBotTitle("x" + std::to_string(GoldMineCount));
    SetTextBotHP(BottomNumber());
}

// With coins the gold goes through GoldCard::CollectGold; without them it is added directly to
// both the player's gold and the temporary gold, and if there is no board nothing is added.
void GoldStoneCard::PayOut(bool withCoins) {
    int amount = GoldMineValue;
    if (withCoins) {
        GoldCard::CollectGold(this, amount);
    } else if (GameManager* gm = kit::Board()) {
        gm->IncreasePlayerGold(amount);
        gm->IncreaseTempGold(amount);
    }
    kit::Sfx("EatGold");
}

Action GoldStoneCard::Interact(Vector2Int) {
    return [this] {
        // The blow lands as the animation's callback, so it is tied to this card, which may have
        // gone by then. The count drops before VisualUpdate so that the face shows the blows left.
        auto blow = kit::IfAlive(*this, [this] {
            kit::Sfx("Mine");
            GoldMineCount -= 1;
            VisualUpdate();
            PayOut(true);
            if (GoldMineCount > 0) return;
            auto open = kit::IfAlive(*this, [this] { Open(); });
            if (cardAnimator)
                cardAnimator->PlayScaleSmall(open);
            else
                open();
        });
        PlayerCard* player = kit::Player();
        ParticleManager* particles = ParticleManager::Instance();
        // Without particles or a player there is no animation to wait for, so the blow lands at
        // once.
        if (!particles || !player) {
            blow();
            return;
        }
        particles->InteractAnimation(player->WeaponParticlePosition,
                                     ImageCharactor ? &ImageCharactor->Owner() : &Owner(), Position,
                                     blow);
    };
}

// Both arguments are ignored: a blast of any strength costs one blow. The last one opens the stone
// directly, without the scale animation.
void GoldStoneCard::DecreaseValue(int, bool) {
    if (opened) return;
    GoldMineCount -= 1;
    PayOut(false);
    if (GoldMineCount <= 0) {
        Open();
        return;
    }
    auto check = kit::IfAlive(*this, [this] { CheckStatus(); });
    if (cardAnimator)
        cardAnimator->PlayScaleBig(check);
    else
        check();
}

void GoldStoneCard::CheckStatus() {
    if (Value() <= 0 || IsNeedToDestroy) {
        Open();
        return;
    }
    VisualUpdate();
}

void GoldStoneCard::Open() {
    if (opened) return;
    opened = true;
    GameManager* gm = kit::Board();
    CardGenerator* generator = CardGenerator::Instance();
    // The cell may already hold another card, which must be neither destroyed nor replaced.
    if (!gm || gm->getCard(Position) != this) return;
    // The cell is copied before the stone is destroyed, and the jewel is made afterwards, in the
    // emptied cell.
    Vector2Int cell = Position;
    gm->DestroyCard(cell);
    Card* jewel = generator ? generator->GenerateCardType(cell, "JewelCard", 1) : nullptr;
    if (jewel && jewel->cardAnimator)
        jewel->cardAnimator->PlayScaleBig(kit::IfAlive(*jewel, [jewel] {
            jewel->FillCard();
            jewel->cardAnimator->RestoreSavedFace();
        }));
}

}  // namespace gv
