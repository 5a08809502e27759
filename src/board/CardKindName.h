#pragma once
// CardKindName: a card's class name without the namespace ("MonsterCard", "HealingPortionCard").
// The autoplay reads a card's kind from it where no class of its own tells the kinds apart, and
// the board hash mixes it in so a card that changed kind shows as a changed board.

#include <string>

namespace gv {

class Card;

std::string CardKindName(const Card& card);

}  // namespace gv
