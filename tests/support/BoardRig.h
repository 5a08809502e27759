#pragma once
// The set-up shared by the board fixtures: the game's data with a folder of test templates laid
// over it, a one-stage cluster handed to the balance manager, a board dealt from rows of card
// kinds, and the board read back as rows.

#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "generation/StageClusterDefinition.h"

namespace gv {
class BalanceManager;
class CardGenerator;
class GameManager;
}  // namespace gv

namespace gv::test {

// The game's data with every JSON file under tests/<overlayFolder> added by its relative path.
std::shared_ptr<const ResourceLibrary> LibraryWithOverlay(const std::string& overlayFolder);

// Stage 1 "Test" with the plain boss, alone in its cluster, set on the balance manager.
void SetTestStage(BalanceManager& balance, StageDefinition& stage, StageClusterDefinition& cluster,
                  int maxTurnCount, int balanceTurn, bool infinite);

// Deals rows of card kinds (top row first) without animation, remembers the player card and
// counts the laid-out bosses as placed, as the stage start counts the boss it places.
void DealBoard(GameManager& gm, CardGenerator& generator,
               const std::vector<std::vector<std::string>>& kinds, BalanceManager& balance);

// The board as rows of card names, top row first, cells joined by separator ("_" when empty).
std::vector<std::string> BoardRows(const GameManager& gm, const std::string& separator);

}  // namespace gv::test
