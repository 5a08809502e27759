// GameManager: the start of a stage (counters, the run's weapons, the player, the boss and the
// first magic box), its end in a win or a loss, the two chances a loss passes through (the fate
// choice, then the paid revive with its countdown) and the developer restarts.

#include <algorithm>
#include <cmath>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/StageJournalRecorder.h"
#include "board/InGameTutorial.h"
#include "board/RulesHooks.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "generation/StageClusterDefinition.h"
#include "integration/AttributionInit.h"
#include "persistence/SaveDataManager.h"
#include "presentation/ParticleManager.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteAnimation.h"
#include "progression/AchievementDataManager.h"
#include "progression/ChooseFateManager.h"
#include "progression/SkillManager.h"
#include "progression/Weapon.h"
#include "progression/WeaponManager.h"
#include "screens/CanvasGameEnd.h"
#include "screens/CanvasPopup.h"
#include "screens/SceneController.h"
#include "presentation/CollectEffect.h"
#include "presentation/CountUpText.h"
#include "screens/ScreenHooks.h"

namespace gv {

namespace {

// StartCountdown ends once the time is below 0.5, so this start gives about ten seconds, and the
// first figure shown is normally 10.
constexpr float kCountdownStart = 10.5f;
// About how long an end page takes to come in.
constexpr float kEndPageInSeconds = 0.5f;

void Analytics(const std::string& mainName, const std::string& subName) {
    if (AttributionInit* attribution = AttributionInit::Instance())
        attribution->SendMessage_Attribution(mainName, subName);
}

// Tolerates a missing text, so FillEndScreen can serve screens that have only some of the fields.
void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

// A screen without a CanvasPopup is simply activated; animated matters only when there is a popup.
void OpenScreen(CanvasGameEnd* screen, bool animated) {
    if (!screen) return;
    CanvasPopup* popup = screen->GetComponent<CanvasPopup>();
    if (!popup) {
        screen->Owner().SetActive(true);
        return;
    }
    if (animated)
        popup->PlayEnableAnimation();
    else
        popup->EnableCanvas();
}

// Depth first: a child is tested before its own descendants, and its whole branch before the next
// sibling. The first match wins, and root itself is not tested.
GameObject* FindBelow(GameObject& root, const std::string& name) {
    for (GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

void CloseScreen(CanvasGameEnd* screen) {
    if (!screen) return;
    if (CanvasPopup* popup = screen->GetComponent<CanvasPopup>()) {
        popup->PlayDisableAnimation();
        popup->DisableCanvas();
    }
}

}  // namespace

// The cache keeps object ids, not pointers, so an entry whose object is gone falls through to a
// new search that overwrites it. A name that is not found is not cached and is searched for again
// on the next call.
CanvasGameEnd* GameManager::EndScreen(const char* name) {
    // Looked up once per scene: the screens live as long as the controller.
    World& world = GetWorld();
    auto cached = endScreens.find(name);
    if (cached != endScreens.end())
        if (GameObject* o = world.FindById(cached->second))
            if (auto* screen = o->GetComponent<CanvasGameEnd>()) return screen;
    for (CanvasGameEnd* screen : world.FindObjectsOfType<CanvasGameEnd>(true)) {
        if (screen->Owner().Name() == name && !screen->Owner().IsDestroyed()) {
            endScreens[name] = screen->Owner().Id();
            return screen;
        }
    }
    return nullptr;
}

CanvasGameEnd* GameManager::CanvasGameOver() { return EndScreen("CanvasGameOver"); }
CanvasGameEnd* GameManager::CanvasGameClear() { return EndScreen("CanvasGameClear"); }
CanvasGameEnd* GameManager::CanvasRevive() { return EndScreen("CanvasRevive"); }

// Null when the scene has no revive screen or the screen has no such text; the countdown then runs
// on without showing figures.
Text* GameManager::CountdownText() {
    CanvasGameEnd* revive = CanvasRevive();
    if (!revive) return nullptr;
    GameObject* found = FindBelow(revive->Owner(), "CountdownText");
    return found ? found->GetComponent<Text>() : nullptr;
}

void GameManager::BindSessionHooks() {
    ScreenHooks& hooks = ScreenHooks::Get(GetWorld());
    // Looked up at call time: the hooks outlive this scene's controller.
    hooks.sessionRevive = [] {
        if (GameManager* gm = Instance()) gm->Revive();
    };
    hooks.sessionGameOver = [] {
        if (GameManager* gm = Instance()) gm->GameOver();
    };
}

// Leaves turnCount and bonusMaxTurnCount alone: a new controller starts with 1 and 0, and
// ResetRestart sets them before it calls this. The cards come a second later through Invoke,
// although IsGameStart is already true by then.
void GameManager::StartGame() {
    StageJournalRecorder::StageStarted();
    BalanceManager* balance = BalanceManager::Instance();
    const StageDefinition* stage = CurrentStage();
    if (TextStageInfo)
        TextStageInfo->text = (stage ? stage->StageName : std::string()) + " " +
                              (balance ? balance->GetCurrentStageInfo() : std::string());
    tempGold = tempEnchant = tempKillCount = 0;
    // ReportStageEnd reports only while the outcome is None, so without this the new stage's end
    // would go unrecorded.
    outcome = Outcome::None;
    IsLossPending = false;
    SetTextTurnCount();
    IsGameStart = true;
    if (balance) balance->Reset();
    if (SkillManager* skills = SkillManager::Instance()) skills->ResetSkillData();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundCardMix();
    if (CardAnimationManager* gate = CardAnimationManager::Instance()) gate->SetDealy(1);
    // A restart within the second before the cards are placed would otherwise leave two placements
    // pending.
    CancelInvoke("MakePlayerBossCard");
    CancelInvoke("CheckTutorial");
    Invoke(SaveDataManager::Data().IsClearTutorial ? "MakePlayerBossCard" : "CheckTutorial", 1);
    CheckBingo();
    SetStartWeapon();
    CardBehaveDone = true;
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->ShowEquipedWeapons();
}

// The order matters. The player comes first so that the boss and the magic box avoid its cell, and
// the boss comes before the box because it may replace any card in a corner.
void GameManager::MakePlayerBossCard() {
    MakeCardPlayer({0, 0});
    BossDied();
    if (Card* cell = getRandomCardExceptBossAndPlayer()) MakeCardMagicBox(cell->Position);
}

// Without a generator no card can be made, so nothing is placed. Unlike MakePlayerBossCard, this
// layout uses fixed cells and draws no random cell.
void GameManager::CheckTutorial() {
    CardGenerator* generator = CardGenerator::Instance();
    BalanceManager* balance = BalanceManager::Instance();
    if (!generator) return;
    MakeCardPlayer({0, 0});
    struct TutorialMonster {
        Vector2Int cell;
        float healthInitial;
        bool dropsMagicBox;
    };
    // The monster at (0,1) starts with health 6 and leaves the magic box; the one at (0,2) starts
    // with 7 and leaves the healing portion, because the two drop flags are set to opposite
    // values.
    for (TutorialMonster m : {TutorialMonster{{0, 1}, 6, true}, TutorialMonster{{0, 2}, 7, false}}) {
        DestroyCard(m.cell);
        // Made without its start step having run, so the health and drop set here count.
        Card* card = generator->GenerateCardType(m.cell, "MonsterCard", 1);
        if (auto* monster = dynamic_cast<MonsterCard*>(card)) {
            monster->HealthInitial = m.healthInitial;
            monster->SpwanMagicBoxOnDestroy = m.dropsMagicBox;
            monster->SpwanGradualHealingPortionOnDestroy = !m.dropsMagicBox;
        }
    }
    if (balance) {
        if (const CardDefinition* boss = balance->GetNextBossCard()) {
            MakeCardBoss({Cards.Width() - 1, Cards.Height() - 1}, *boss);
            // Counted when the boss is placed, as in BossDied, so the count covers bosses already
            // handed out and not only those slain.
            balance->CurrentDiedBossCount(balance->CurrentDiedBossCount() + 1);
        }
    }
}

// The weapon's picture is set in either case; what depends on ContinueWeapon is whether the
// equipped weapons are cleared.
void GameManager::SetStartWeapon() {
    BalanceManager* balance = BalanceManager::Instance();
    WeaponManager* weapons = WeaponManager::Instance();
    EquipedWeapon = weapons ? weapons->GetStartWeapon() : nullptr;
    if (EquipedWeapon && !EquipedWeapon->sprites.empty()) {
        GameObject* picture = GetWorld().Find("ImageEquipedWeapon");
        if (Image* image = picture ? picture->GetComponent<Image>() : nullptr)
            SpriteAnimation::Run(*image, EquipedWeapon->sprites);
    }
    // GameWin's Continue button sets ContinueWeapon, so weapons carry over to the next stage only
    // by that way. A missing BalanceManager counts as a fresh run and clears them.
    if (!(balance && balance->ContinueWeapon)) {
        if (weapons) weapons->ResetEquipedWeapons();
        if (auto& hook = RulesHooks::Get().resetEquipedWeapons) hook();
    }
}

// Serves two moments: MakePlayerBossCard calls it for the first boss, and a dying boss calls it
// for the next. It does nothing when the stage has no boss left.
void GameManager::BossDied() {
    BalanceManager* balance = BalanceManager::Instance();
    if (!balance || !balance->CheckHassMoreBoss()) return;
    const CardDefinition* boss = balance->GetNextBossCard();
    if (!boss) return;
    // A dying boss calls this before it leaves its cell; the next one never takes that cell,
    // or the removal would take the newcomer with it.
    int w = Cards.Width(), h = Cards.Height();
    std::vector<Vector2Int> corners;
    for (Vector2Int c :
         {Vector2Int{w - 1, h - 1}, Vector2Int{0, h - 1}, Vector2Int{w - 1, 0}, Vector2Int{0, 0}}) {
        Card* there = Cards.Get(c);
        auto* monster = dynamic_cast<MonsterCard*>(there);
        // With the player at (0,0) and a boss dying at (2,2) on a three by three board, only (0,2)
        // and (2,0) remain to draw from.
        if (dynamic_cast<PlayerCard*>(there) || (monster && monster->IsDying())) continue;
        corners.push_back(c);
    }
    // Leaves before the count is raised, so a boss that found no corner is not counted as placed.
    if (corners.empty()) return;
    int i = GetWorld().RulesRandom().Range(0, static_cast<int>(corners.size()));
    MakeCardBoss(corners[static_cast<size_t>(i)], *boss);
    balance->CurrentDiedBossCount(balance->CurrentDiedBossCount() + 1);
}

// The boss is drawn by the generator and not taken from the stage's list, so the count of placed
// bosses does not change.
void GameManager::SpawnBoss() {
    if (CardGenerator* generator = CardGenerator::Instance())
        InfiniteMakeCardBossRaondomPosition(generator->DiceBossCard());
}

// Writes the present figures and may be called again while the page is open, as WatchRewardVideo
// does after its credit.
void GameManager::FillEndScreen(CanvasGameEnd& screen) {
    // New figures replace a count still running on the page.
    for (Text* amount : {screen.TextReward, screen.TextReward3})
        if (amount) CountUpText::Finish(*amount);
    // Turn 12 with a limit of 30 reads "12/30"; an infinite stage has no limit to show and reads
    // "12".
    SetText(screen.TextTurnCount,
            IsInfinite() ? std::to_string(turnCount)
                         : std::to_string(turnCount) + "/" +
                               std::to_string(TurnLimit()));
    SetText(screen.TextKill, std::to_string(tempKillCount) + " KILL");
    SetText(screen.TextReward, std::to_string(tempGold));
    SetText(screen.TextReward2, std::to_string(tempGold));
    SetText(screen.TextReward3, std::to_string(tempEnchant));
    SetText(screen.TextRVRewardEffect, "X1");
}

// The listener is set on each opening, but the button is disabled when there is no gold to pay
// again or the stage is infinite.
void GameManager::WireWatchButton(CanvasGameEnd& screen) {
    if (screen.ButtonWatchRV)
        screen.ButtonWatchRV->onClick.SetListener([this, &screen] { WatchRewardVideo(&screen); });
    if (tempGold == 0 || IsInfinite()) {
        if (screen.TextRVRewardEffect) screen.TextRVRewardEffect->Owner().SetActive(false);
        screen.SetWatchRVButtoonDisabled();
    }
}

void GameManager::ExitToMain() {
    if (SceneController* scenes = SceneController::Find()) {
        scenes->ShowIS();
        // Sent in both branches, so the event is recorded even in a scene that has no
        // SceneController.
        Analytics("ads", "watchad");
        // Home passes through the presentation of a reward the stage just earned, if any.
        if (BalanceManager* balance = BalanceManager::Instance()) balance->ContinueWeapon = false;
        scenes->MoveSceneAchievement();
    } else {
        Analytics("ads", "watchad");
    }
    // Offers the revive again: CheckRevive needs this flag, and Revive clears it for the rest of
    // the run.
    if (BalanceManager* balance = BalanceManager::Instance()) balance->IsFirstDeath = true;
}

// Fills the page, wires its buttons, opens it and only then starts the counts. The next button
// depends on whether another stage follows: it either continues the run with its weapons or leaves
// for the main scene.
void GameManager::GameWin() {
    BalanceManager* balance = BalanceManager::Instance();
    const StageDefinition* stage = CurrentStage();
    int stageIndex = stage ? stage->StageIndex : 0;
    Analytics("stage", "clear_" + std::to_string(stageIndex));
    if (CanvasGameEnd* screen = CanvasGameClear()) {
        FillEndScreen(*screen);
        WireWatchButton(*screen);
        if (balance && balance->CheckHasNextStage()) {
            SetText(screen->TextButton, "Continue");
            screen->DisableExitImage();
            const StageClusterDefinition* cluster = balance->StageCluster;
            // The next stage is fixed now and captured by the button, so the click does not depend
            // on what the manager would answer later.
            const StageDefinition* next = balance->GetNextStage();
            if (screen->ButtonNext)
                screen->ButtonNext->onClick.SetListener([cluster, next] {
                    // Set before the scene changes, because the next stage's SetStartWeapon reads
                    // it to decide whether to keep the weapons.
                    if (BalanceManager* b = BalanceManager::Instance()) b->ContinueWeapon = true;
                    if (SceneController* scenes = SceneController::Find())
                        scenes->MoveSceneInGame(cluster, next);
                });
        } else {
            if (balance) balance->ContinueWeapon = false;
            screen->EnableExitImage();
            if (screen->ButtonNext)
                screen->ButtonNext->onClick.SetListener([this] {
                    Analytics("stage_over", std::to_string(GetBalanceTurn()));
                    ExitToMain();
                });
        }
    } else if (balance && !balance->CheckHasNextStage()) {
        // Without a clear screen there is no exit button, so the end of the run drops the weapons
        // here.
        balance->ContinueWeapon = false;
    }
    AchievementDataManager::AchieveStage(stageIndex);
    OpenScreen(CanvasGameClear(), true);
    // The stage's gold and stones count up once the page has come in.
    if (CanvasGameEnd* screen = CanvasGameClear()) {
        // FillEndScreen has already written the final figures. Starting these counts before it
        // would be pointless, since it finishes any count still running.
        if (screen->TextReward) CountUpText::Run(*screen->TextReward, tempGold, kEndPageInSeconds);
        if (screen->TextReward3) CountUpText::Run(*screen->TextReward3, tempEnchant, kEndPageInSeconds);
    }
    // Closes the move gate, which accepts moves only while the stage runs.
    IsGameStart = false;
    ReportStageEnd(Outcome::Won, "won", "");
}

// Takes the player card off the board and refills its cell before the page opens. DestroyCard also
// clears playerCard, so a repeated call does not remove a second card.
void GameManager::GameOver() {
    if (playerCard) DestroyCardAndFill(playerCard->Position, 2);
    Analytics("stage_over", std::to_string(GetBalanceTurn()));
    ShowGameOverScreen(true);
}

void GameManager::GameOverDelay() { ShowGameOverScreen(false); }

// The common end of both losses. It works without a game-over screen too: the flags are still set
// and the loss is still reported.
void GameManager::ShowGameOverScreen(bool animated) {
    // Giving up leaves the countdown running; if it went on, it would call GameOverDelay and open
    // the page a second time.
    StopSequence(countdown);
    // Giving up on the revive offer ends the stage here: the offer must not stay open over the
    // game-over page, whose buttons it would cover.
    bool gaveUp = false;
    if (CanvasGameEnd* revive = CanvasRevive()) {
        CanvasPopup* popup = revive->GetComponent<CanvasPopup>();
        // Only an offer whose panel is still active counts as given up; otherwise the stage is
        // reported as plainly lost.
        gaveUp = popup && popup->TargetPanel && popup->TargetPanel->ActiveSelf();
        if (gaveUp) CloseScreen(revive);
    }
    if (CanvasGameEnd* screen = CanvasGameOver()) {
        OpenScreen(screen, animated);
        FillEndScreen(*screen);
        WireWatchButton(*screen);
        if (screen->ButtonNext) {
            // The first listener is set and the second added, so the order must stay: a set after
            // the add would drop the exit.
            screen->ButtonNext->onClick.SetListener([] {
                if (BalanceManager* b = BalanceManager::Instance()) b->IsFirstDeath = true;
            });
            screen->ButtonNext->onClick.AddListener([this] { ExitToMain(); });
        }
        screen->EnableExitImage();
    }
    if (BalanceManager* balance = BalanceManager::Instance()) balance->ContinueWeapon = false;
    IsGameStart = false;
    // The cause is the turn limit whenever it has been passed, and health in all other cases.
    ReportStageEnd(Outcome::Lost, gaveUp ? "given up" : "lost", IsOverMaxTurn() ? "turns" : "health");
}

// The latest outcome is stored each time, but the journal and the hook hear only of the first. If
// a stage reported as lost were then won, StageOutcome would say Won and no second record would be
// made.
void GameManager::ReportStageEnd(Outcome end, const std::string& result, const std::string& cause) {
    bool first = outcome == Outcome::None;
    outcome = end;
    if (!first) return;  // the end of this stage is told already
    // The journal finishes first, so the stage's record can keep it as the stage's replay.
    StageJournalRecorder::StageEnded(result);
    // A win passes an empty cause, whatever the caller gave.
    if (auto& hook = RulesHooks::Get().stageFinished) hook(result, end == Outcome::Won ? "" : cause);
}

void GameManager::CheckRevive() {
    BalanceManager* balance = BalanceManager::Instance();
    ChooseFateManager* fate = ChooseFateManager::Instance();
    CanvasGameEnd* revive = CanvasRevive();
    // Set before any of the offers opens, so no move gets in while the player decides. Revive and
    // StartGame clear it.
    IsLossPending = true;
    if (fate && !fate->IsShowedCanvas) {
        // Only opens the choice. If the stage is lost again after the canvas was shown, the next
        // call goes on to the revive offer.
        fate->ShowCanvas();
    } else if (balance && balance->IsFirstDeath && revive) {
        if (revive->ButtonNext) {
            // Exactly the cost is enough. The state is taken when the offer opens, so each new
            // offer checks the cash again.
            revive->ButtonNext->interactable =
                SaveDataManager::Data().Cash >= SceneController::kReviveCost;
            revive->ButtonNext->onClick.SetListener([] {
                if (SceneController* scenes = SceneController::Find()) scenes->Revive();
            });
        }
        OpenScreen(revive, true);
        // Both countdowns would lower the same time member, so an old one has to stop before the
        // new one starts.
        StopSequence(countdown);
        countdown = StartSequence(StartCountdown());
    } else {
        // No revive left (or no revive screen in this scene): the stage is over.
        GameOver();
    }
    Log::Debug("CheckRevive");
}

// Lowers time by each frame's length and ends in GameOverDelay. Revive, ShowGameOverScreen and
// ResetRestart stop it from outside.
Sequence GameManager::StartCountdown() {
    time = kCountdownStart;
    for (;;) {
        // Tested before the subtraction, so the last value is shown for one frame before the offer
        // closes. The offer is closed first so that it does not cover the game-over page.
        if (time < 0.5f) {
            CloseScreen(CanvasRevive());
            GameOverDelay();
            co_return;
        }
        time -= GetWorld().GetTime().deltaTime;
        if (Text* text = CountdownText())
            text->text = std::to_string(static_cast<int>(std::max(0.0f, std::floor(time))));
        co_await NextFrame();
    }
}

// Stops the countdown first so that it cannot end the stage just revived. The old player card is
// then replaced by a random card, and the new one takes a cell drawn from the board.
void GameManager::Revive() {
    StopSequence(countdown);
    IsLossPending = false;
    InverseTurnCount(10);
    // Uses up the run's revive: with the flag down, CheckRevive goes to GameOver on a later loss.
    if (BalanceManager* balance = BalanceManager::Instance()) balance->IsFirstDeath = false;
    // Marks the fate choice as shown, so a later loss in this stage does not offer it.
    if (ChooseFateManager* fate = ChooseFateManager::Instance()) fate->IsShowedCanvas = true;
    CloseScreen(CanvasRevive());
    if (outcome == Outcome::Lost) return;  // the extra turns were not enough
    // Must come before the new player is made, because MakeCardPlayer overwrites playerCard and
    // the old card would stay on the board.
    if (playerCard) DestroyCardAndFill(playerCard->Position, 2);
    if (Card* cell = getRandomCardExceptBossAndPlayer()) {
        // Copied because MakeCardPlayer destroys the card that cell points to.
        Vector2Int at = cell->Position;
        if (PlayerCard* player = MakeCardPlayer(at)) player->EnableDivineShield();
    }
}

// The reward arrives after the video, when the scene may have changed. The screen is therefore
// kept by id, and the controller is looked up again both when the video pays and when the coins
// arrive.
void GameManager::WatchRewardVideo(CanvasGameEnd* screen) {
    World& world = GetWorld();
    uint64_t screenId = screen ? screen->Owner().Id() : 0;
    ScreenHooks::Get(world).showRewardedVideo(&Owner(), [&world, screenId] {
        GameManager* gm = Instance();
        if (!gm) return;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundGetRVReward();
        // The bonus equals the stage's gold at the moment the video pays; it is credited when the
        // coins reach the counter (at once when the scene has no collect effect).
        int bonus = gm->tempGold * 1;
        // With 40 gold in the stage the bonus is 40: the player's gold rises by 40 and the stage's
        // gold goes to 80. The bonus is captured by value, so gold changes while the coins fly do
        // not alter it.
        auto credit = [bonus, &world, screenId] {
            GameManager* game = Instance();
            if (!game) return;
            game->IncreasePlayerGold(bonus);
            game->IncreaseTempGold(bonus);
            // The page's gold follows the counter, which now shows the doubled amount.
            GameObject* page = screenId ? world.FindById(screenId) : nullptr;
            if (CanvasGameEnd* end = page ? page->GetComponent<CanvasGameEnd>() : nullptr)
                game->FillEndScreen(*end);
        };
        if (CollectEffect* coins = world.FindObjectOfType<CollectEffect>())
            coins->Generate(credit, bonus);
        else
            credit();
        // Done as soon as the video pays and not in credit, so the button cannot be used again
        // while the coins are still on their way.
        GameObject* owner = screenId ? world.FindById(screenId) : nullptr;
        if (CanvasGameEnd* end = owner ? owner->GetComponent<CanvasGameEnd>() : nullptr) {
            if (end->TextRVRewardEffect) end->TextRVRewardEffect->Owner().SetActive(false);
            end->SetWatchRVButtoonDisabled();
        }
        SaveDataManager::SaveData();
    });
}

void GameManager::Restart() {
    ResetRestart();
    if (CanvasGameEnd* over = CanvasGameOver())
        if (CanvasPopup* popup = over->GetComponent<CanvasPopup>()) popup->DisableCanvas();
}

// Clears what the old stage left running, rebuilds the board and starts the stage anew. StartGame
// comes last because it places its cards on the board that the generator has just dealt.
void GameManager::ResetRestart() {
    // A countdown left running would end the new stage with GameOverDelay.
    StopSequence(countdown);
    if (ParticleManager* particles = ParticleManager::Instance()) particles->EmptyParticles();
    if (CardAnimationManager* gate = CardAnimationManager::Instance()) gate->Reset();
    CloseScreen(CanvasGameOver());
    CloseScreen(CanvasGameClear());
    // The stage counts as stopped while the board is rebuilt; StartGame sets the flag again.
    IsGameStart = false;
    // Turns won in the old stage would otherwise raise the new stage's limit. Both counters are
    // set before SetTurnCount, which works on them.
    bonusMaxTurnCount = 0;
    turnCount = 0;
    SetTurnCount();
    if (CardGenerator* generator = CardGenerator::Instance()) generator->Restart();
    // Cleared whatever ContinueWeapon says: SetStartWeapon, called from StartGame, would keep the
    // weapons if that flag were still set.
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->ResetEquipedWeapons();
    if (auto& hook = RulesHooks::Get().resetEquipedWeapons) hook();
    StartGame();
}

}  // namespace gv
