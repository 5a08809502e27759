#pragma once
// BoardFixture: a running in-game board laid out from a short text, one line per row from the
// top row down, one letter per cell:
//   P player   M monster   B boss   C countdown   G gold   J jewel   X magic box   W weapon
//   O good box   S spawner   . plain card (taken like an item)
// It builds the gate, the balance manager with a stage, the generator (refills deal "." cards)
// and the controller from the game's own templates, deals the layout without animation and
// starts the stage. Layout() reads the board back in the same form.

#include <memory>
#include <string>
#include <vector>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/TestCards.h"
#include "cards/Card.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "generation/StageClusterDefinition.h"
#include "support/TestWorld.h"

namespace gv::test {

// The game's data with the test card kinds and tables laid over it.
std::shared_ptr<const ResourceLibrary> RulesLibrary();

struct BoardOptions {
    bool playAnimation = true;
    int maxTurnCount = 20;
    int balanceTurn = 0;
    bool infinite = false;
    uint64_t seed = 7;
};

class BoardFixture {
  public:
    explicit BoardFixture(const std::vector<std::string>& rows, BoardOptions options = {});

    World& world() { return w.world(); }
    TestWorld w;
    CardAnimationManager* gate = nullptr;
    BalanceManager* balance = nullptr;
    CardGenerator* generator = nullptr;
    GameManager* gm = nullptr;
    StageDefinition stage;
    StageClusterDefinition cluster;

    Card* At(int x, int y) const { return gm->Cards.Get(x, y); }
    // The board as rows of letters, top row first ("M . B").
    std::vector<std::string> Layout() const;
    // Everything is idle: gate open, no turn, no end-of-stage decision, no bingo check.
    bool Idle() const;
    // Steps until idle; false when it never got there.
    bool Settle(int maxFrames = 600);
    // A move, then frames until idle.
    bool MoveAndSettle(Vector2Int move);
    // The letter a type name is written with, and back.
    static std::string TypeFor(char letter);
};

}  // namespace gv::test
