#include "app/Autoplay.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <typeinfo>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "cards/BossCard.h"
#include "cards/Card.h"
#include "cards/MagicBoxCard.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"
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

std::vector<StageEntry> StagesInRange(World& world, int first, int last) {
    std::vector<StageEntry> found;
    const ResourceLibrary* library = world.GetResources().Library();
    if (!library) return found;
    StageCatalog& catalog = StageCatalog::Get();
    for (const std::string& path : library->PathsUnder("StageClusters/")) {
        StageClusterDefinition* cluster = catalog.Cluster(path);
        if (!cluster || cluster->IsInfiniteStage) continue;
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
    int played = 0, won = 0, lost = 0, stuck = 0;
    long turns = 0, gold = 0;
};

class Session {
  public:
    Session(World& world, const AutoplayOptions& options, std::ostream& out, std::ostream& err)
        : world(world), options(options), out(out), err(err), policyRandom(options.seed) {}

    int Run();

  private:
    enum class Ending { Won, Lost, Stuck, ReplayFailed };

    // One stage from its scene's load to its end screen.
    Ending PlayStage(const StageEntry& entry, int run, bool entered);
    void Decide();
    bool ApplyRecorded();
    void AfterTurn();
    std::optional<Vector2Int> ChooseMove();
    int Score(Card& card, PlayerCard& player, Vector2Int move);
    void Note(const Json& action);
    void Fail(const std::string& message);

    GameManager* Gm() { return GameManager::Instance(); }
    bool Idle() {
        GameManager* gm = Gm();
        auto* gate = CardAnimationManager::Instance();
        return gm && gm->CardBehaveDone && !gm->IsCheckGameEnd && !(gate && gate->IsPlayingAnimation());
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
    std::map<int, Tally> tallies;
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

int Session::Score(Card& card, PlayerCard& player, Vector2Int) {
    std::string kind = KindOf(card);
    int health = player.Value();
    int maxHealth = std::max(player.OriginValue, health);
    bool low = health * 2 < maxHealth;
    if (dynamic_cast<MonsterCard*>(&card)) {
        int strikeBack = Number(card.TextTopAttack);
        if (strikeBack >= health) return -100;  // the strike back would kill
        return (dynamic_cast<BossCard*>(&card) ? 60 : 40) - strikeBack;
    }
    if (Contains(kind, "Poison") || Contains(kind, "Poision")) return -20;
    if (Contains(kind, "Portion") || Contains(kind, "Healing")) return low ? 90 : 10;
    if (Contains(kind, "Trap")) return -30;  // an armed side may face the player
    if (Contains(kind, "Bomb")) return -40;
    if (dynamic_cast<MagicBoxCard*>(&card)) return 50;
    if (Contains(kind, "Box")) return 35;
    if (Contains(kind, "Gold") || Contains(kind, "Jewel") || Contains(kind, "Enchant")) return 30;
    if (Contains(kind, "Weapon") || Contains(kind, "Shield")) return 30;
    return 5;
}

std::optional<Vector2Int> Session::ChooseMove() {
    GameManager* gm = Gm();
    PlayerCard* player = gm ? gm->playerCard : nullptr;
    if (!player) return std::nullopt;
    int best = -1000000;
    std::vector<Vector2Int> bestMoves;
    for (Vector2Int move : {Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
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
            if (!card->button || !card->button->interactable ||
                !card->Owner().ActiveInHierarchy())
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
    for (int frame = 0; frame < options.maxStageFrames; ++frame) {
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
    Json line = {{"run", r.run},        {"cluster", r.cluster}, {"stage", r.stage},
                 {"result", r.result},  {"turns", r.turns},     {"kills", r.kills},
                 {"gold", r.gold},      {"enchant", r.enchant},
                 {"cause", r.cause.empty() ? Json(nullptr) : Json(r.cause)}};
    out << line.dump() << "\n";
    Tally& t = tallies[r.stage];
    ++t.played;
    t.won += ending == Ending::Won;
    t.lost += ending == Ending::Lost;
    t.stuck += ending == Ending::Stuck;
    t.turns += r.turns;
    t.gold += r.gold;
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
        Json head = {{"format", kFormat},
                     {"seed", header.seed},
                     {"stages", std::to_string(header.firstStage) + "-" +
                                    std::to_string(header.lastStage)},
                     {"runs", header.runs},
                     {"record", SaveDataManager::ToJsonText(SaveDataManager::Data())}};
        recordFile << head.dump() << "\n";
    }
    RegisterGameScenes();
    std::vector<StageEntry> stages = StagesInRange(world, options.firstStage, options.lastStage);
    if (stages.empty()) {
        err << "gloomvault: no stage with an index from " << options.firstStage << " to "
            << options.lastStage << "\n";
        return 1;
    }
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
            bool moved = world.StepUntil(600, [&] {
                BalanceManager* b = BalanceManager::Instance();
                return b && b->Stage == stages[i + 1].stage && GameManager::Instance();
            }, kFrame);
            if (!moved || failed) break;
            entered = true;
        }
    }
    if (replaying && !failed) {
        while (replayAt < replay.size() && !replay[replayAt].contains("hash")) ++replayAt;
        if (replayAt < replay.size())
            Fail("the recording has turns that were never played");
    }
    if (failed) return 1;
    out << "\n  stage  played   won  lost stuck  win%  avg turns  avg gold\n";
    for (const auto& [stage, t] : tallies) {
        char row[128];
        std::snprintf(row, sizeof row, "  %5d  %6d %5d %5d %5d %5.1f  %9.1f  %8.1f\n", stage,
                      t.played, t.won, t.lost, t.stuck, 100.0 * t.won / std::max(1, t.played),
                      double(t.turns) / std::max(1, t.played),
                      double(t.gold) / std::max(1, t.played));
        out << row;
    }
    if (replaying) out << "replay: every turn matched\n";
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
