// GameManager: the stage outcomes that the end-of-stage decision and the developer keys lead
// to. Kept to what the board needs: the stage stops taking moves and remembers its outcome. The
// win, loss, fate and revive screens hook in here.

#include "board/GameManager.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"

namespace gv {

void GameManager::GameWin() {
    IsGameStart = false;
    outcome = Outcome::Won;
}

void GameManager::GameOver() {
    IsGameStart = false;
    outcome = Outcome::Lost;
}

void GameManager::CheckRevive() {
    GameOver();
}

void GameManager::SpawnBoss() {
    CardGenerator* generator = CardGenerator::Instance();
    if (!generator) return;
    InfiniteMakeCardBossRaondomPosition(generator->DiceBossCard());
    if (BalanceManager* balance = BalanceManager::Instance())
        balance->CurrentDiedBossCount(balance->CurrentDiedBossCount() + 1);
}

void GameManager::Restart() {
    IsGameStart = false;
    if (CardGenerator* generator = CardGenerator::Instance()) generator->Restart();
}

void GameManager::ResetRestart() {
    Restart();
}

}  // namespace gv
