#pragma once
// AutoplayPlayer: the autoplay's simple sensible player. It weighs each move one turn ahead
// (what the card in that direction does to the player now, and whether the cell it lands on
// sits next to a bomb about to go off), uses an equipped skill when it is ready and worth it,
// and picks among the fate cards at random. Its random choices come from a stream of its own,
// seeded with the session's seed, so they never disturb the rules stream and come out the same
// on every standard library.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/Random.h"
#include "engine/Vector.h"

namespace gv {

class Card;
class ChooseFateManager;
class PlayerCard;

class AutoplayPlayer {
  public:
    explicit AutoplayPlayer(uint64_t seed) : random(seed) {}

    // The best move for the live board (ties broken at random); nullopt when there is none.
    std::optional<Vector2Int> ChooseMove();
    // Uses an equipped skill when it is ready and worth it now; its catalogue index, or nullopt.
    std::optional<int> UseSkill(PlayerCard& player);
    // Which of the open fate cards to take; nullopt when none can be taken.
    std::optional<size_t> ChooseFate(ChooseFateManager& fate);

  private:
    int Score(Card& card, PlayerCard& player, Vector2Int move);
    size_t Pick(size_t count);

    Random random;
};

}  // namespace gv
