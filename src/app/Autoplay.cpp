#include "app/Autoplay.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <typeinfo>

#include "app/ProgressedRecord.h"
#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "cards/BossCard.h"
#include "cards/Card.h"
#include "cards/CountdownCard.h"
#include "cards/MagicBoxCard.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"
#include "cards/TrapCard.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "generation/StageCatalog.h"
#include "persistence/SaveDataManager.h"
#include "progression/ChooseCard.h"
#include "progression/ChooseFateManager.h"
#include "progression/Skill.h"
#include "progression/SkillManager.h"
#include "screens/CanvasGameEnd.h"
#include "screens/CanvasPopup.h"
#include "screens/SceneTemplates.h"

namespace gv {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kFormat = "gloomvault-session-1";

std::string KindOf(const Card& card) {
    const char* mangled = typeid(card).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (name.rfind("gv::", 0) == 0) name = name.substr(4);
    return name;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

int Number(const Text* text) {
    if (!text) return 0;
    try {
        return std::stoi(text->text);
    } catch (...) {
        return 0;
    }
}

bool PanelOpen(CanvasGameEnd* screen) {
    if (!screen) return false;
    auto* popup = screen->GetComponent<CanvasPopup>();
    GameObject* panel = popup ? popup->TargetPanel : &screen->Owner();
    return panel && panel->ActiveInHierarchy();
}

Button* NamedButton(GameObject& root, const std::string& name) {
    for (Button* b : root.GetComponentsInChildren<Button>(false))
        if (b->Owner().Name() == name && b->interactable) return b;
    return nullptr;
}

// A stage the autoplay can enter, in book order.
struct StageEntry {
    std::string clusterName;
    StageClusterDefinition* cluster = nullptr;
    const StageDefinition* stage = nullptr;
};

std::vector<StageEntry> StagesInRange(World& world, int first, int last, bool endless = false) {
    std::vector<StageEntry> found;
    const ResourceLibrary* library = world.GetResources().Library();
    if (!library) return found;
    StageCatalog& catalog = StageCatalog::Get();
    for (const std::string& path : library->PathsUnder("StageClusters/")) {
        StageClusterDefinition* cluster = catalog.Cluster(path);
        if (!cluster || cluster->IsInfiniteStage != endless) continue;
        for (const StageDefinition& stage : cluster->Stages)
            if (stage.StageIndex >= first && stage.StageIndex <= last)
                found.push_back({path.substr(path.find('/') + 1), cluster, &stage});
    }
    std::stable_sort(found.begin(), found.end(), [](const StageEntry& a, const StageEntry& b) {
        return a.stage->StageIndex < b.stage->StageIndex;
    });
    return found;
}

struct StageResult {
    int run = 0;
    std::string cluster;
    int stage = 0;
    std::string result;
    int turns = 0, kills = 0, gold = 0, enchant = 0;
    std::string cause;
};

struct Tally {
    int played = 0, won = 0, lost = 0, stuck = 0, paidRuns = 0;
    long turns = 0, gold = 0, enchant = 0, wonGold = 0, wonEnchant = 0;
};

class Session {
  public:
    Session(World& world, const AutoplayOptions& options, std::ostream& out, std::ostream& err)
        : world(world), options(options), out(out), err(err), policyRandom(options.seed) {}

    int Run();

  private:
    int RunChained(const std::vector<StageEntry>& stages);
    int RunEachStage(const SaveData& base);
    enum class Ending { Won, Lost, Stuck, ReplayFailed };

    // One stage from its scene's load to its end screen.
    Ending PlayStage(const StageEntry& entry, int run, bool entered);
    void Decide();
    bool ApplyRecorded();
    void AfterTurn();
    std::optional<Vector2Int> ChooseMove();
    int Score(Card& card, PlayerCard& player, Vector2Int move);
    bool UseSkill(PlayerCard& player);
    void PrintSummary();
    void Note(const Json& action);
    void Fail(const std::string& message);

    GameManager* Gm() { return GameManager::Instance(); }
    bool Idle() {
        GameManager* gm = Gm();
        auto* gate = CardAnimationManager::Instance();
        return gm && gm->CardBehaveDone && !gm->IsCheckGameEnd &&
               !(gate && gate->IsPlayingAnimation());
    }

    World& world;
    const AutoplayOptions& options;
    std::ostream& out;
    std::ostream& err;
    std::mt19937_64 policyRandom;
    std::ofstream recordFile;
    std::vector<Json> replay;
    size_t replayAt = 0;
    bool replaying = false;
    bool failed = false;
    bool turnPending = false;
    // A board at rest with nothing to step onto for this long will not change by itself.
    static constexpr int kStuckFrames = 300;
    int framesWithoutMove = 0;
    bool recordedStop = false;
    int stageIndex = 0;
    std::string cause;
    std::map<std::string, Tally> tallies;
    std::vector<std::string> tallyOrder;
    bool quiet = false;  // a stage played only for what it pays
};

void Session::Note(const Json& action) {
    if (!recordFile.is_open()) return;
    Json line = action;
    line["frame"] = world.GetTime().frameCount;
    recordFile << line.dump() << "\n";
}

void Session::Fail(const std::string& message) {
    if (failed) return;
    failed = true;
    err << "gloomvault: replay: " << message << "\n";
}

// One move's worth, looking one turn ahead: what the card in that direction does to the player
// now (a fight's strike back, a trap's armed side, a potion's worth at this health) and whether
// the cell it lands on sits next to a bomb about to go off.
int Session::Score(Card& card, PlayerCard& player, Vector2Int move) {
    GameManager* gm = Gm();
    std::string kind = KindOf(card);
    int health = player.Value();
    int maxHealth = std::max(player.MaxHealth(), health);
    int missing = maxHealth - health;
    int attack = std::max(1, player.WeaponValue());
    bool shield = player.IsEnableDivineShield;
    const StageDefinition* stage =
        BalanceManager::Instance() ? BalanceManager::Instance()->Stage : nullptr;
    int stageNumber = stage ? std::max(1, stage->StageIndex) : 1;
    int turnsLeft = stage && gm ? stage->MaxTurnCount + gm->bonusMaxTurnCount - gm->turnCount : 99;
    // The boss, and whether the player can afford to trade blows with it now.
    BossCard* boss = nullptr;
    if (gm)
        for (int x = 0; x < gm->Cards.Width() && !boss; ++x)
            for (int y = 0; y < gm->Cards.Height() && !boss; ++y)
                boss = dynamic_cast<BossCard*>(gm->Cards.Get(x, y));
    int bossHitsLeft = boss ? (std::max(1, boss->Value()) + attack - 1) / attack : 0;
    bool hurry = boss && turnsLeft <= bossHitsLeft * 3 + 4;
    bool ready = boss && (shield || health > 2 * std::max(0, boss->WeaponValue()) || hurry);
    // A fight: the monster strikes back whether or not it dies.
    auto fight = [&](int strikeBack, int monsterHealth, bool isBoss) {
        bool survives = shield || strikeBack < health;
        if (!survives) return -1000;
        int after = shield ? health : health - strikeBack;
        bool kills = attack >= monsterHealth;
        int cost = shield ? 0 : strikeBack;
        if (isBoss) {
            if (kills) return 500;
            if (ready) return 70 + (hurry ? 40 : 0) - cost;
            // Short of that, a blow that leaves a third of the health still beats waiting, since
            // everything on the board grows stronger with the turns.
            return after * 3 > maxHealth ? 35 - cost : -40;
        }
        // A monster costs health and pays a drop; clear it when it is cheap or in the way.
        int worth = kills ? 45 : 12;
        if (!shield && after * 3 < maxHealth) worth -= 30;  // leaves the player too weak
        return worth - cost * 2;
    };
    int score = 0;
    bool movesIn = true;  // the player steps into the cell
    if (auto* target = dynamic_cast<BossCard*>(&card)) {
        score = fight(std::max(0, target->WeaponValue()), target->Value(), true);
        movesIn = false;
    } else if (auto* monster = dynamic_cast<MonsterCard*>(&card)) {
        score = fight(std::max(0, monster->WeaponValue()), monster->Value(), false);
        movesIn = false;
    } else if (Contains(kind, "MonsterCountDwon") || Contains(kind, "MonsterDragonEgg")) {
        score = fight(std::max(0, Number(card.TextTopAttack)), card.Value(), false);
        movesIn = false;
    } else if (dynamic_cast<CountdownCard*>(&card)) {
        score = -15;  // touching a bomb only swaps places with it
    } else if (auto* trap = dynamic_cast<TrapCard*>(&card)) {
        int side = TrapCard::Vector2IntToTrapIndex(player.Position - trap->Position);
        bool armed = side >= 0 && trap->IsTrapActivatedArray[static_cast<size_t>(side)];
        int expected = 2 * stageNumber;  // damage is one to three times the stage number
        if (!armed || shield)
            score = 8;
        else
            score = expected >= health ? -1000 : -10 - expected * 3;
        movesIn = false;
    } else if (Contains(kind, "Posion") || Contains(kind, "Poison") || Contains(kind, "Poision")) {
        score = shield ? 5 : -25 - card.Value();
    } else if (Contains(kind, "HealingPortion")) {
        int worth = Contains(kind, "Gradual") ? card.Value() * 3 : card.Value();
        score = 2 + std::min(worth, missing) * 6 + (health * 2 < maxHealth ? 30 : 0);
    } else if (Contains(kind, "DivineShield")) {
        score = shield ? 5 : 35;
    } else if (Contains(kind, "Heart") || Contains(kind, "Damage")) {
        score = 45;
    } else if (dynamic_cast<MagicBoxCard*>(&card) || Contains(kind, "Weapon")) {
        score = 50;
    } else if (Contains(kind, "BadBox")) {
        score = -5;
        movesIn = false;
    } else if (Contains(kind, "Box")) {
        score = 30;
        movesIn = false;
    } else if (Contains(kind, "Timer")) {
        score = turnsLeft < 12 ? 60 : 20;
    } else if (Contains(kind, "GoldStone")) {
        score = 22;
        movesIn = false;
    } else if (Contains(kind, "Gold") || Contains(kind, "Jewel") || Contains(kind, "Enchant")) {
        score = 20;
    } else if (Contains(kind, "Detox")) {
        score = 10;
    } else if (Contains(kind, "Suffle")) {
        score = 0;
        movesIn = false;
    } else {
        score = 3;
    }
    if (movesIn && boss && ready && score > -1000) {
        // Stepping in next to the boss sets up the next blow.
        Vector2Int to = player.Position + move;
        if (std::abs(to.x - boss->Position.x) + std::abs(to.y - boss->Position.y) == 1) score += 12;
    }
    if (movesIn && gm && score > -1000) {
        // A bomb that goes off this turn next to the cell the player lands on.
        Vector2Int to = player.Position + move;
        for (Vector2Int d :
             {Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
            if (!gm->CheckMoveIsInArray(to, d)) continue;
            Card* near = gm->getCard(to + d);
            auto* bomb = dynamic_cast<CountdownCard*>(near);
            if (bomb && !Contains(KindOf(*bomb), "Monster") && bomb->Countdown <= 1) score -= 40;
        }
    }
    return score;
}

// Uses an equipped skill when it is ready and worth it now; true when one was used.
bool Session::UseSkill(PlayerCard& player) {
    SkillManager* skills = SkillManager::Instance();
    GameManager* gm = Gm();
    if (!skills || !gm) return false;
    int health = player.Value();
    int maxHealth = std::max(player.MaxHealth(), health);
    int neighbours = 0, threat = 0;
    bool bossNear = false;
    for (Vector2Int d :
         {Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
        if (!gm->CheckMoveIsInArray(player.Position, d)) continue;
        if (auto* m = dynamic_cast<MonsterCard*>(gm->getCard(player.Position + d))) {
            ++neighbours;
            threat = std::max(threat, m->WeaponValue());
            bossNear = bossNear || dynamic_cast<BossCard*>(m);
        }
    }
    const std::vector<Skill*>& equipped = skills->GetEquipedSkill();
    for (size_t i = 0; i < equipped.size(); ++i) {
        Skill* skill = equipped[i];
        if (skill->currentCooltime < skill->cooltime) continue;
        const std::string& k = skill->SkillKind;
        bool worth = false;
        if (k == "Heal")
            worth = health * 10 <= maxHealth * 6;
        else if (k == "DivineShield")
            worth = !player.IsEnableDivineShield && (threat * 3 >= health || bossNear);
        else if (k == "Blast" || k == "Freeze")
            worth = bossNear || neighbours >= 2;
        else if (k == "Detox")
            worth = health * 2 < maxHealth;
        if (!worth) continue;
        int before = skill->currentCooltime;
        skill->SkillEffect();
        if (skill->currentCooltime == before) continue;  // the board was not at rest
        Note({{"skill", skills->IndexOf(skill)}});
        return true;
    }
    return false;
}

std::optional<Vector2Int> Session::ChooseMove() {
    GameManager* gm = Gm();
    PlayerCard* player = gm ? gm->playerCard : nullptr;
    if (!player) return std::nullopt;
    int best = -1000000;
    std::vector<Vector2Int> bestMoves;
    for (Vector2Int move :
         {Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
        if (!gm->CheckMoveIsInArray(player->Position, move)) continue;
        Card* card = gm->getCard(player->Position + move);
        if (!card) continue;
        int score = Score(*card, *player, move);
        if (score > best) {
            best = score;
            bestMoves.clear();
        }
        if (score == best) bestMoves.push_back(move);
    }
    if (bestMoves.empty()) return std::nullopt;
    std::uniform_int_distribution<size_t> pick(0, bestMoves.size() - 1);
    return bestMoves[pick(policyRandom)];
}

void Session::AfterTurn() {
    turnPending = false;
    std::string hash = BoardStateHash(world);
    int turn = Gm() ? Gm()->turnCount : 0;
    if (!replaying) {
        Note({{"stage", stageIndex}, {"turn", turn}, {"hash", hash}});
        return;
    }
    // The next recorded hash belongs to this turn.
    while (replayAt < replay.size() && !replay[replayAt].contains("hash")) ++replayAt;
    if (replayAt >= replay.size()) {
        Fail("stage " + std::to_string(stageIndex) + " turn " + std::to_string(turn) +
             " was not in the recording");
        return;
    }
    const Json& expected = replay[replayAt++];
    std::string want = expected.value("hash", std::string());
    if (want != hash)
        Fail("stage " + std::to_string(stageIndex) + " turn " + std::to_string(turn) +
             ": the board differs (recorded " + want + ", replayed " + hash + ")");
}

// The player's choices: the open screens first, then a move when the board is at rest.
void Session::Decide() {
    GameManager* gm = Gm();
    if (!gm) return;
    if (ChooseFateManager* fate = ChooseFateManager::Instance()) {
        for (size_t i = 0; i < fate->ChooseCards.size(); ++i) {
            ChooseCard* card = fate->ChooseCards[i];
            if (!card->button || !card->button->interactable || !card->Owner().ActiveInHierarchy())
                continue;
            std::uniform_int_distribution<size_t> pick(0, fate->ChooseCards.size() - 1);
            size_t k = pick(policyRandom);
            ChooseCard* chosen = fate->ChooseCards[k];
            if (!chosen->button->interactable || !chosen->Owner().ActiveInHierarchy()) k = i;
            Note({{"fate", k}});
            fate->ChooseCards[k]->button->Click();
            return;
        }
    }
    if (CanvasGameEnd* revive = gm->CanvasRevive(); PanelOpen(revive)) {
        if (revive->ButtonNext && revive->ButtonNext->interactable) {
            Note({{"revive", true}});
            revive->ButtonNext->Click();
        } else if (Button* giveUp = NamedButton(revive->Owner(), "ButtonGiveUp")) {
            Note({{"giveup", true}});
            giveUp->Click();
        }
        return;
    }
    if (gm->PickingMagic) {
        if (GameObject* panel = world.Find("CanvasChooseMagic")) {
            std::vector<Button*> offers = panel->GetComponentsInChildren<Button>(false);
            for (size_t i = 0; i < offers.size(); ++i) {
                if (!offers[i]->interactable) continue;
                Note({{"magic", i}});
                offers[i]->Click();
                return;
            }
        }
        return;
    }
    if (!gm->IsGameStart || !Idle()) return;
    if (gm->playerCard && UseSkill(*gm->playerCard)) return;
    std::optional<Vector2Int> move = ChooseMove();
    if (!move) {
        ++framesWithoutMove;
        return;
    }
    framesWithoutMove = 0;
    {
        Note({{"move", {move->x, move->y}}});
        int before = gm->turnCount;
        gm->PlayerMove(*move);
        turnPending = !gm->CardBehaveDone || gm->turnCount != before;
    }
}

// Applies the recorded actions due on this frame; false once the recording has run out.
bool Session::ApplyRecorded() {
    GameManager* gm = Gm();
    uint64_t frame = world.GetTime().frameCount;
    while (replayAt < replay.size()) {
        const Json& action = replay[replayAt];
        if (action.contains("hash")) return true;  // waits for its turn to finish
        if (action.contains("end")) {
            // The recorded stage stopped here without an end screen.
            if (action.value("frame", uint64_t{0}) <= frame) recordedStop = true;
            return true;
        }
        if (!action.contains("frame")) {
            ++replayAt;
            continue;
        }
        uint64_t due = action["frame"].get<uint64_t>();
        if (due > frame) return true;
        ++replayAt;
        if (due < frame) {
            Fail("an action of frame " + std::to_string(due) + " came too late");
            return false;
        }
        if (!gm) continue;
        if (action.contains("move")) {
            Vector2Int move{action["move"][0].get<int>(), action["move"][1].get<int>()};
            int before = gm->turnCount;
            gm->PlayerMove(move);
            turnPending = !gm->CardBehaveDone || gm->turnCount != before;
        } else if (action.contains("fate")) {
            ChooseFateManager* fate = ChooseFateManager::Instance();
            size_t k = action["fate"].get<size_t>();
            if (fate && k < fate->ChooseCards.size()) fate->ChooseCards[k]->button->Click();
        } else if (action.contains("revive")) {
            if (CanvasGameEnd* revive = gm->CanvasRevive(); revive && revive->ButtonNext)
                revive->ButtonNext->Click();
        } else if (action.contains("giveup")) {
            if (CanvasGameEnd* revive = gm->CanvasRevive())
                if (Button* giveUp = NamedButton(revive->Owner(), "ButtonGiveUp")) giveUp->Click();
        } else if (action.contains("magic")) {
            if (GameObject* panel = world.Find("CanvasChooseMagic")) {
                auto offers = panel->GetComponentsInChildren<Button>(false);
                size_t i = action["magic"].get<size_t>();
                if (i < offers.size()) offers[i]->Click();
            }
        } else if (action.contains("skill")) {
            SkillManager* skills = SkillManager::Instance();
            int k = action["skill"].get<int>();
            if (skills && k >= 0 && k < static_cast<int>(skills->SkillList.size()))
                skills->SkillList[static_cast<size_t>(k)]->SkillEffect();
        } else if (action.contains("continue")) {
            if (CanvasGameEnd* clear = gm->CanvasGameClear(); clear && clear->ButtonNext)
                clear->ButtonNext->Click();
        }
    }
    return true;
}

Session::Ending Session::PlayStage(const StageEntry& entry, int run, bool entered) {
    stageIndex = entry.stage->StageIndex;
    if (!entered) {
        world.LoadSceneNow("InGame");
        if (BalanceManager* balance = BalanceManager::Instance())
            balance->SetStage(entry.cluster, entry.stage);
    }
    cause.clear();
    turnPending = false;
    framesWithoutMove = 0;
    recordedStop = false;
    Ending ending = Ending::Stuck;
    // An endless stage runs until the player falls.
    int maxFrames =
        entry.cluster->IsInfiniteStage ? options.maxStageFrames * 12 : options.maxStageFrames;
    for (int frame = 0; frame < maxFrames; ++frame) {
        world.Step(kFrame);
        if (failed) return Ending::ReplayFailed;
        GameManager* gm = Gm();
        if (!gm) continue;
        if (turnPending && Idle()) AfterTurn();
        if (failed) return Ending::ReplayFailed;
        if (gm->IsGameStart && cause.empty()) {
            if (gm->IsOverMaxTurn())
                cause = "turns";
            else if (gm->playerCard && gm->playerCard->Value() <= 0)
                cause = "health";
        }
        if (gm->StageOutcome() == GameManager::Outcome::Won && PanelOpen(gm->CanvasGameClear())) {
            ending = Ending::Won;
            break;
        }
        if (gm->StageOutcome() == GameManager::Outcome::Lost && PanelOpen(gm->CanvasGameOver())) {
            ending = Ending::Lost;
            if (cause.empty()) cause = "health";
            break;
        }
        if (replaying) {
            if (!ApplyRecorded()) return Ending::ReplayFailed;
            if (recordedStop) break;
        } else {
            Decide();
            if (framesWithoutMove > kStuckFrames) break;
        }
    }
    std::string result = ending == Ending::Won ? "won" : ending == Ending::Lost ? "lost" : "stuck";
    if (replaying) {
        while (replayAt < replay.size() && !replay[replayAt].contains("end") &&
               !replay[replayAt].contains("hash"))
            ++replayAt;
        std::string want = replayAt < replay.size() && replay[replayAt].contains("end")
                               ? replay[replayAt++]["end"].get<std::string>()
                               : std::string("(nothing)");
        if (want != result) {
            Fail("stage " + std::to_string(stageIndex) + " ended " + result + ", recorded " + want);
            return Ending::ReplayFailed;
        }
    } else {
        Note({{"end", result}, {"stage", stageIndex}});
    }
    GameManager* gm = Gm();
    StageResult r;
    r.run = run;
    r.cluster = entry.clusterName;
    r.stage = stageIndex;
    r.result = result;
    if (gm) {
        r.turns = gm->turnCount;
        r.kills = gm->tempKillCount;
        r.gold = gm->tempGold;
        r.enchant = gm->tempEnchant;
    }
    r.cause = ending == Ending::Won ? "" : ending == Ending::Stuck ? "stuck" : cause;
    Json line = {{"run", r.run},
                 {"cluster", r.cluster},
                 {"stage", r.stage},
                 {"result", r.result},
                 {"turns", r.turns},
                 {"kills", r.kills},
                 {"gold", r.gold},
                 {"enchant", r.enchant},
                 {"cause", r.cause.empty() ? Json(nullptr) : Json(r.cause)}};
    if (!options.player.empty()) line["player"] = options.player;
    if (!quiet) out << line.dump() << "\n";
    std::string key = entry.cluster->IsInfiniteStage ? r.cluster : std::to_string(r.stage);
    if (!tallies.count(key)) tallyOrder.push_back(key);
    Tally& t = tallies[key];
    ++t.played;
    t.won += ending == Ending::Won;
    t.lost += ending == Ending::Lost;
    t.stuck += ending == Ending::Stuck;
    t.turns += r.turns;
    t.gold += r.gold;
    t.enchant += r.enchant;
    if (ending == Ending::Won) {
        ++t.paidRuns;
        t.wonGold += r.gold;
        t.wonEnchant += r.enchant;
    }
    return ending;
}

int Session::Run() {
    AutoplayHeader header;
    header.seed = options.seed;
    header.firstStage = options.firstStage;
    header.lastStage = options.lastStage;
    header.runs = options.runs;
    if (!options.replayPath.empty()) {
        std::ifstream in(options.replayPath);
        std::string line;
        std::getline(in, line);  // the header, already applied by the caller
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            try {
                replay.push_back(Json::parse(line));
            } catch (const std::exception&) {
                err << "gloomvault: replay: " << options.replayPath << ": line "
                    << replay.size() + 2 << " is not JSON\n";
                return 1;
            }
        }
        replaying = true;
    }
    if (!options.recordPath.empty()) {
        recordFile.open(options.recordPath, std::ios::trunc);
        if (!recordFile) {
            err << "gloomvault: cannot write the recording " << options.recordPath << "\n";
            return 1;
        }
        Json head = {
            {"format", kFormat},
            {"seed", header.seed},
            {"stages", std::to_string(header.firstStage) + "-" + std::to_string(header.lastStage)},
            {"runs", header.runs},
            {"player", options.player},
            {"endless", options.endless},
            {"record", SaveDataManager::ToJsonText(SaveDataManager::Data())}};
        recordFile << head.dump() << "\n";
    }
    RegisterGameScenes();
    int code = 0;
    if (options.player.empty()) {
        std::vector<StageEntry> stages =
            StagesInRange(world, options.firstStage, options.lastStage);
        if (stages.empty()) {
            err << "gloomvault: no stage with an index from " << options.firstStage << " to "
                << options.lastStage << "\n";
            return 1;
        }
        code = RunChained(stages);
    } else {
        code = RunEachStage(SaveDataManager::Data());
    }
    if (code != 0) return code;
    if (replaying && !failed) {
        while (replayAt < replay.size() && !replay[replayAt].contains("hash")) ++replayAt;
        if (replayAt < replay.size()) Fail("the recording has turns that were never played");
    }
    if (failed) return 1;
    PrintSummary();
    if (replaying) out << "replay: every turn matched\n";
    return 0;
}

void Session::PrintSummary() {
    out << "\n  stage      played   won  lost stuck  win%  avg turns  avg gold\n";
    for (const std::string& key : tallyOrder) {
        const Tally& t = tallies[key];
        char row[160];
        std::snprintf(row, sizeof row, "  %-9s  %6d %5d %5d %5d %5.1f  %9.1f  %8.1f\n", key.c_str(),
                      t.played, t.won, t.lost, t.stuck, 100.0 * t.won / std::max(1, t.played),
                      double(t.turns) / std::max(1, t.played),
                      double(t.gold) / std::max(1, t.played));
        out << row;
    }
}

// Runs of consecutive stages: "Continue" carries each run through its cluster.
int Session::RunChained(const std::vector<StageEntry>& stages) {
    for (int run = 1; run <= options.runs && !failed; ++run) {
        if (BalanceManager* balance = BalanceManager::Instance()) {
            balance->IsFirstDeath = true;
            balance->ContinueWeapon = false;
        }
        bool entered = false;
        for (size_t i = 0; i < stages.size(); ++i) {
            Ending ending = PlayStage(stages[i], run, entered);
            entered = false;
            if (ending != Ending::Won) break;
            BalanceManager* balance = BalanceManager::Instance();
            bool next = i + 1 < stages.size() && balance && balance->CheckHasNextStage() &&
                        balance->GetNextStage() == stages[i + 1].stage;
            if (!next) {
                if (balance) {
                    // A cluster's end: the next cluster starts as the menu would start it.
                    balance->ContinueWeapon = false;
                }
                continue;
            }
            CanvasGameEnd* clear = Gm() ? Gm()->CanvasGameClear() : nullptr;
            if (!clear || !clear->ButtonNext) break;
            // "Continue" carries the run through the fade into the next stage's scene.
            if (!replaying) Note({{"continue", true}});
            if (replaying) {
                if (!ApplyRecorded()) break;
            } else {
                clear->ButtonNext->Click();
            }
            bool moved = world.StepUntil(
                600,
                [&] {
                    BalanceManager* b = BalanceManager::Instance();
                    return b && b->Stage == stages[i + 1].stage && GameManager::Instance();
                },
                kFrame);
            if (!moved || failed) break;
            entered = true;
        }
    }
    return 0;
}

// Every stage on its own, entered from the stage book with a fresh run. The progressed player
// reaches each stage with what the stages before it paid (the mean of their won runs, or of all
// runs when none was won) spent on the cheapest upgrades; the stages before the range are played
// for their pay and not reported.
int Session::RunEachStage(const SaveData& given) {
    bool progressed = options.player == "progressed";
    int first = progressed ? 1 : options.firstStage;
    std::vector<StageEntry> stages = StagesInRange(world, first, options.lastStage);
    if (options.endless) {
        // Each is numbered after the stage that opens it, so the last may lie past the range.
        for (const StageEntry& e :
             StagesInRange(world, options.firstStage, options.lastStage + 1, true))
            stages.push_back(e);
        // An endless cluster comes before the stage whose number it shares: the one it opens on.
        std::stable_sort(stages.begin(), stages.end(),
                         [](const StageEntry& a, const StageEntry& b) {
                             if (a.stage->StageIndex != b.stage->StageIndex)
                                 return a.stage->StageIndex < b.stage->StageIndex;
                             return a.cluster->IsInfiniteStage && !b.cluster->IsInfiniteStage;
                         });
    }
    if (stages.empty()) {
        err << "gloomvault: no stage with an index from " << options.firstStage << " to "
            << options.lastStage << "\n";
        return 1;
    }
    // The scene makes the progression managers the records are built with.
    world.LoadSceneNow("InGame");
    SaveData base = given;
    // The tutorial ends by handing over its staff.
    if (base.IsClearTutorial && base.Weapons.size() > 1) base.Weapons[1].IsPurchased = true;
    // Someone who has come this far has found the skill screen; a new player has not.
    EquipForPlay(base, progressed);
    std::vector<int> baseLevels;
    if (SkillManager* skills = SkillManager::Instance())
        for (const auto& skill : skills->SkillList) baseLevels.push_back(skill->Level);
    StagePay paid;
    for (const StageEntry& entry : stages) {
        if (failed) break;
        int index = entry.stage->StageIndex;
        bool reported = index >= options.firstStage;
        ProgressedPlan plan{base, baseLevels};
        if (progressed) plan = SpendOnCheapestUpgrades(base, paid, index);
        Json levels = {{"stage", index},
                       {"health", plan.record.HealthLevel},
                       {"spell", plan.record.SpellDmgLevel},
                       {"death", plan.record.DeathLevel},
                       {"paid", paid.gold}};
        if (progressed && reported && !entry.cluster->IsInfiniteStage)
            err << "gloomvault: progressed record " << levels.dump() << "\n";
        for (int run = 1; run <= options.runs && !failed; ++run) {
            world.LoadSceneNow("InGame");
            ApplyRecord(plan.record, plan.skillLevels);
            if (BalanceManager* balance = BalanceManager::Instance()) {
                balance->IsFirstDeath = true;
                balance->ContinueWeapon = false;
                balance->SetStage(entry.cluster, entry.stage);
            }
            quiet = !reported;
            PlayStage(entry, run, true);
            quiet = false;
        }
        if (entry.cluster->IsInfiniteStage) continue;
        const Tally& t = tallies[std::to_string(index)];
        if (t.paidRuns > 0) {
            paid.gold += static_cast<int>(t.wonGold / t.paidRuns);
            paid.enchant += static_cast<int>(t.wonEnchant / t.paidRuns);
        } else if (t.played > 0) {
            paid.gold += static_cast<int>(t.gold / t.played);
            paid.enchant += static_cast<int>(t.enchant / t.played);
        }
        if (!reported) {
            tallies.erase(std::to_string(index));
            tallyOrder.erase(
                std::remove(tallyOrder.begin(), tallyOrder.end(), std::to_string(index)),
                tallyOrder.end());
        }
    }
    return 0;
}

}  // namespace

std::optional<AutoplayHeader> ReadAutoplayHeader(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string line;
    std::getline(in, line);
    try {
        Json head = Json::parse(line);
        if (head.value("format", std::string()) != kFormat) {
            error = path + ": not a recorded session (no \"format\": \"" + kFormat + "\")";
            return std::nullopt;
        }
        AutoplayHeader h;
        h.seed = head.at("seed").get<uint64_t>();
        std::string stages = head.at("stages").get<std::string>();
        size_t dash = stages.find('-');
        h.firstStage = std::stoi(stages.substr(0, dash));
        h.lastStage = dash == std::string::npos ? h.firstStage : std::stoi(stages.substr(dash + 1));
        h.runs = head.at("runs").get<int>();
        h.player = head.value("player", std::string());
        h.endless = head.value("endless", false);
        h.record = head.at("record").get<std::string>();
        return h;
    } catch (const std::exception& e) {
        error = path + ": the first line is not a session header (" + e.what() + ")";
        return std::nullopt;
    }
}

std::string BoardStateHash(World& world) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xff;
        h *= 1099511628211ull;
    };
    (void)world;
    GameManager* gm = GameManager::Instance();
    if (gm) {
        for (int x = 0; x < gm->Cards.Width(); ++x) {
            for (int y = 0; y < gm->Cards.Height(); ++y) {
                Card* card = gm->Cards.Get(x, y);
                if (!card) {
                    mix("-");
                    continue;
                }
                mix(KindOf(*card));
                mix(std::to_string(card->Value()) + "@" + std::to_string(card->Position.x) + "," +
                    std::to_string(card->Position.y));
            }
        }
        mix(std::to_string(gm->turnCount) + "/" + std::to_string(gm->bonusMaxTurnCount) + " g" +
            std::to_string(gm->tempGold) + " e" + std::to_string(gm->tempEnchant) + " k" +
            std::to_string(gm->tempKillCount));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

int RunAutoplay(World& world, const AutoplayOptions& options, std::ostream& out,
                std::ostream& err) {
    Session session(world, options, out, err);
    return session.Run();
}

}  // namespace gv
