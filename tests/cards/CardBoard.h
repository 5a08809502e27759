#pragma once
// CardBoard: a running stage on a board of the game's real card kinds, laid out from rows of
// template names (top row first, "." for an empty flagstone, "P" for the player). It builds
// the gate, balance, generator, controller, weapon and stat managers, the effect manager, the
// popup controller, the collect effect and the magic choice panel from the game's templates;
// refills deal flagstones, good boxes give hearts and bad boxes instant poison.

#include <memory>
#include <string>
#include <vector>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "cards/Card.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "generation/StageClusterDefinition.h"
#include "support/TestWorld.h"

namespace gv {
class ChooseMagicManager;
class ParticleManager;
class PlayerCard;
class PlayerStatManager;
class WeaponManager;
struct Weapon;
}  // namespace gv

namespace gv::test {

struct CardBoardOptions {
    bool playAnimation = true;
    int balanceTurn = 0;
    int maxTurnCount = 30;
    bool infinite = false;
    bool tutorialCleared = true;
    // The robe worn for the stage ("" keeps the first).
    std::string robe;
    // Special weapons collected before the board is dealt (level 1).
    std::vector<std::string> specials;
    uint64_t seed = 7;
};

class CardBoard {
  public:
    explicit CardBoard(const std::vector<std::string>& rows, CardBoardOptions options = {});

    World& world() { return w.world(); }
    TestWorld w;
    CardAnimationManager* gate = nullptr;
    BalanceManager* balance = nullptr;
    CardGenerator* generator = nullptr;
    GameManager* gm = nullptr;
    WeaponManager* weapons = nullptr;
    PlayerStatManager* stats = nullptr;
    ParticleManager* particles = nullptr;
    ChooseMagicManager* magic = nullptr;
    StageDefinition stage;
    StageClusterDefinition cluster;

    Card* At(int x, int y) const { return gm->Cards.Get(x, y); }
    template <class T>
    T* As(int x, int y) const {
        return dynamic_cast<T*>(At(x, y));
    }
    PlayerCard* Player() const;
    // The first card (board order) with this card name, and how many there are.
    Card* Find(const std::string& name) const;
    int Count(const std::string& name) const;
    bool OnBoard(const Card* card) const;
    // Collects the named special weapon for the run at the given run level.
    Weapon* Equip(const std::string& name, int level = 1);
    // The board as rows of card names (CardName), top row first.
    std::vector<std::string> Layout() const;
    bool Idle() const;
    bool Settle(int maxFrames = 900);
    bool Move(Vector2Int move);
};

}  // namespace gv::test
