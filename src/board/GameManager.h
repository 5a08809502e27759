#pragma once
// GameManager: the in-game controller. It owns the board, accepts the player's move requests,
// lets the card the player steps onto interact, then runs one turn: every card acts in passes by
// BehaveSort (2, 1, 0, -1), status effects tick, spent cards are replaced, the turn counter
// advances and the stage may end. Cards, managers and screens reach it through Instance().
// The class is split by concern over several files of this folder:
//   GameManager.cpp       creation, the per-frame work, currencies
//   GameManagerTurn.cpp   the move gate, the turn sequence and the end-of-stage decision
//   GameManagerBoard.cpp  the operations that change the board, the bingo check, the arrow
//   GameManagerTexts.cpp  the turn counter and limit, the danger display, the card description
//   GameManagerStage.cpp  the stage outcomes the end-of-stage decision leads to

#include <array>
#include <map>
#include <string>
#include <vector>

#include "board/CardGrid.h"
#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/Vector.h"

namespace gv {

class Animator;
class Card;
class CanvasGameEnd;
class GameObject;
class Image;
class PlayerCard;
class Text;
struct CardDefinition;
struct StageDefinition;
struct Weapon;

class GameManager : public Component {
  public:
    static GameManager* Instance();

    // Board and turn state.
    CardGrid Cards;
    PlayerCard* playerCard = nullptr;
    bool IsGameStart = false;
    // The developer keys (R, D, P, O, A, B here; L, F, C, X on the player card) win, restart
    // and cheat, so players get them only with the "developerKeys" setting.
    bool developerKeys = false;
    bool CardBehaveDone = true;
    bool IsCheckGameEnd = false;
    bool PickingMagic = false;
    // A lost stage waits in the fate choice or the revive offer: no moves until it is decided.
    bool IsLossPending = false;
    int turnCount = 1;
    int bonusMaxTurnCount = 0;
    int tempGold = 0, tempEnchant = 0, tempKillCount = 0;
    int SpriteMiniBossIndex = 0;
    float MiniBossHealthInitial = 0, MiniBossHealthC = 0, MiniBossWeaponInitial = 0,
          MiniBossWeaponC = 0;
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;
    Vector3 originalPos;
    float ArrowArriveTime = 0.4f;
    float time = 10.5f;
    bool PlayAnimation = false;
    bool ShowAnimationCompleted = false;
    SequenceHandle action;
    // How many mini-boss looks the scene offers.
    int MiniBossLookCount = 3;

    // Scene references, found by name among the controller's children, else in the scene.
    Text *TextBalanceTurn = nullptr, *textCurrentTurnCount = nullptr, *textMaxTurnCount = nullptr,
         *TextStageInfo = nullptr, *TextFPS = nullptr, *TextMovable = nullptr;
    Animator* TextAnimator = nullptr;
    Image* ImageTurnCountDanger = nullptr;
    std::array<Image*, 10> ImagesDanger{};
    GameObject* Camera = nullptr;
    GameObject* ImageBackgroundRed = nullptr;
    std::string PrefabArrow = "Prefabs/Effects/Arrow";
    GameObject *CanvasCardDesc = nullptr, *CanvasCardDescPanel = nullptr, *ImageCard = nullptr;
    Text *TextCardName = nullptr, *TextCardDesc = nullptr;

    void Load(const Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- move gate and turn (GameManagerTurn.cpp) ---
    // The only way to start a turn; refused silently unless the stage runs, the gate, the turn
    // and its end-of-stage decision are idle and move is one step to a cell on the board.
    void PlayerMove(Vector2Int move);
    // A slain monster spinning away before its cell is refilled, a row of gold about to be
    // checked for three in a line, or a push on its way to swap two cards. The turn's flags do not
    // cover these when frames are long (a faster game speed, a slow browser frame), so moves,
    // skills and the journal's settled turn wait for them too: a move made meanwhile would play
    // differently.
    bool BoardStillSettling() const;
    // A skill's turn in place: a (0, 0) move, which the gate refuses.
    void StayTurn() { PlayerMove({0, 0}); }
    // Runs the interaction of the card at position with the player at once.
    void Interact(Vector2Int position);
    Card* getCard(Vector2Int position) const { return Cards.Get(position); }
    bool CheckMoveIsInArray(Vector2Int current, Vector2Int move) const;
    Sequence CardBehave();
    Sequence CheckGameEnd();
    Vector2Int PlayerPosition() const;

    // --- turn counter, danger display (GameManagerTexts.cpp) ---
    void SetTurnCount();
    void SetTextTurnCount();
    void CheckTurnCountDanger();
    bool IsOverMaxTurn() const;
    // The stage's turn limit with the turns won since it started (timers, fate, revive).
    int TurnLimit() const;
    int GetBalanceTurn() const;
    void InverseTurnCount(int count);
    void SetPlayerIsDanger();
    void SetPlayerIsNotDanger();
    bool IsPlayerDanger() const { return isPlayerDanger; }
    // Fades every danger picture to alpha over one second.
    void FadeDanger(float alpha);
    void ShowCardDesc(Card* card);

    // --- currencies (GameManager.cpp) ---
    void Shake(float num) { shakeDuration += num; }
    void IncreaseTempGold(int i);
    void IncreaseTempEnchant(int i);
    void IncreaseTempKillCount(int i) { tempKillCount += i; }
    void IncreasePlayerGold(int value);
    void IncreasePlayerEnchant(int value);
    int TempGold() const { return tempGold; }
    void TempGold(int v) { tempGold = v; }
    int TempEnchant() const { return tempEnchant; }
    void TempEnchant(int v) { tempEnchant = v; }

    // --- board operations (GameManagerBoard.cpp) ---
    void DestroyCard(Vector2Int targetPos);
    void DestroyCardAndFill(Vector2Int targetPos, int AnimationType);
    void RefillCard(int AnimationType);
    // The player takes the card at targetPos; the line behind its old cell closes up.
    void PlyaerCardMove(Vector2Int originPos, Vector2Int targetPos);
    void CardMove(Vector2Int originPos, Vector2Int targetPos);
    // Slides the line of movable cards behind the vacated cell one step toward it.
    void CardFollow(Vector2Int originPos, Vector2Int followDirection);
    void SwapCard(Vector2Int targetPos, Vector2Int originPos);
    // Turns the card in the cell into a card of the type once its scale-down has finished.
    void ChangeCard(Vector2Int Position, const std::string& CardType);
    std::vector<Card*> GetInclusiveCards(Vector2Int targetPos) const;
    std::vector<Card*> GetSameColumnCards(Vector2Int targetPos) const;
    std::vector<Card*> GetSameRawCards(Vector2Int targetPos) const;
    // A card drawn uniformly among those that are neither the player nor a boss; nullptr when
    // the board holds none.
    Card* getRandomCardExceptBossAndPlayer();
    bool CheckHasPlayerCard() const;
    bool CheckHasBossCard() const;
    bool CheckHasMagicCard() const;
    PlayerCard* MakeCardPlayer(Vector2Int Position);
    void MakeCardMagicBox(Vector2Int Position);
    Card* MakeCardBoss(Vector2Int Position, const CardDefinition& card);
    void MakeCardBossRaondomPosition(const CardDefinition& card);
    void InfiniteMakeCardBossRaondomPosition(const CardDefinition& card);
    void SetBossPositionToMove(Vector2Int pos);
    void EnableImageBackgroundRed();
    void DisableImageBackgroundRed();
    void ShootArrow(Vector2Int StartPos, Vector2Int EndPos);
    // Stops the bingo check still running and starts a new one.
    void CheckBingo();

    // --- stage start, end and revive (GameManagerStage.cpp) ---
    enum class Outcome { None, Won, Lost };
    Outcome StageOutcome() const { return outcome; }
    // The run's start weapon, shown on the equipped-weapon picture.
    Weapon* EquipedWeapon = nullptr;
    // Scene objects of the stage's end (found by name when first needed).
    CanvasGameEnd* CanvasGameOver();
    CanvasGameEnd* CanvasGameClear();
    CanvasGameEnd* CanvasRevive();
    Text* CountdownText();
    // Resets the stage's counters and, a second later, places the player, the boss and a magic
    // box (or the tutorial layout on a record that has not finished it).
    void StartGame();
    void MakePlayerBossCard();
    // The tutorial layout: two weak monsters with chosen drops and the boss in the far corner.
    void CheckTutorial();
    void SetStartWeapon();
    // Places the stage's next boss, if it has one left.
    void BossDied();
    void SpawnBoss();
    void GameWin();
    void GameOver();
    // The loss after the revive countdown ran out: the player card stays, no loss event.
    void GameOverDelay();
    // A lost stage: the fate choice once per stage, then the revive once per run, then game over.
    void CheckRevive();
    Sequence StartCountdown();
    bool CountdownRunning() const { return IsRunning(countdown); }
    // The revive once paid: ten more turns and a fresh shielded player card.
    void Revive();
    void Restart();
    void ResetRestart();
    void NextStage() { Restart(); }
    // The watch button of an end screen: a rewarded video pays the stage's gold again.
    void WatchRewardVideo(CanvasGameEnd* screen);

  private:
    void RunPass(int sort);
    void StatusPass();
    bool GateClosed() const;
    bool AnyMonsterDying() const;
    bool WeaponAnimationPlaying() const;
    Sequence EnumCheckBingo();
    Sequence EnumTurnCountAlert();
    Sequence EnumShootArrow(GameObject* arrow, Vector2 from, Vector2 to);
    Sequence EnumFadeDanger(float alpha);
    void ShakeStep();
    void DeveloperKeys();
    // The frame rate and the animation gate's counters, shown with the developer keys.
    void DrawDeveloperTexts();
    void PlayTurnText(const std::string& state);
    const StageDefinition* CurrentStage() const;
    bool IsInfinite() const;
    void FindSceneReferences();
    // A bingo check stopped or gone mid-way must not keep the gate closed.
    void ReleaseBingoBracket();

    void BindSessionHooks();
    void ShowGameOverScreen(bool animated);
    // Records the stage's outcome and tells the hook, once per stage.
    void ReportStageEnd(Outcome end, const std::string& result, const std::string& cause);
    void FillEndScreen(CanvasGameEnd& screen);
    void WireWatchButton(CanvasGameEnd& screen);
    void ExitToMain();
    CanvasGameEnd* EndScreen(const char* name);

    bool isPlayerDanger = false;
    Outcome outcome = Outcome::None;
    SequenceHandle countdown;
    std::map<std::string, uint64_t> endScreens;
    SequenceHandle dangerFade;
    uint64_t descPictureId = 0;
    bool bingoBracketOpen = false;
};

}  // namespace gv
