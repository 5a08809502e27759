/*
 * Picks a row or a column at the start and blasts that line when the countdown ends. Start sets
 * the direction and the matching sprites before BombStart, and CountEnd reads the direction to
 * collect its targets.
 */
#include "cards/DynamiteCard.h"

#include <cstdlib>

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "presentation/CardExplosionAnimationEventHandler.h"
#include "presentation/CardParticleManager.h"

namespace gv {

GV_REGISTER_COMPONENT(DynamiteCard);

void DynamiteCard::Load(const Fields& f) {
    BombCard::Load(f);
    f.Read("VerticalSprites", VerticalSprites);
    f.Read("HorizontalSprites", HorizontalSprites);
}

void DynamiteCard::Start() {
    if (GetWorld().RulesRandom().Range(0, 2) == 1) {
        isHorizontal = true;
        sprites = HorizontalSprites;
    } else {
        isVertical = true;
        Log::Debug("SetVertical");
        sprites = VerticalSprites;
        if (TextTopAttack) {
            Transform& t = TextTopAttack->Owner().GetTransform();
            t.localPosition.y -= 40;
        }
    }
    BombStart();
}

void DynamiteCard::CountEnd() {
    Tracker().AddCard(this);
    GameManager* gm = kit::Board();
    if (gm) gm->Shake(3);
    kit::Sfx("Explode");
    // Both flags are set before the line is walked, so MarkAndChain would turn this card away, and
    // before the board check, so the card counts as spent even without a board.
    Exploded = true;
    IsNeedToDestroy = true;
    if (auto* effects = GetComponent<CardParticleManager>()) effects->PlayParticleBombExplosion();
    if (!gm) return;
    auto line = isVertical ? gm->GetSameColumnCards(Position) : gm->GetSameRawCards(Position);
    for (Card* card : line) {
        Vector2Int d = card->Position - Position;
        // Cards in one line differ in a single coordinate, so the sum is the distance in cells:
        // three cells away gives k = 3 and a flare after 0.51 s.
        int k = std::abs(d.x) + std::abs(d.y);
        HitByBlast(*card, k, 0.34f);
        RippleBlast(*card, k);
    }
}

}  // namespace gv
