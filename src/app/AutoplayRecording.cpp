#include "app/AutoplayRecording.h"

#include <cstdio>
#include <ostream>

#include "board/BoardHash.h"
#include "board/CardKindName.h"
#include "board/GameManager.h"
#include "cards/Card.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "progression/ChooseCard.h"
#include "progression/ChooseFateManager.h"
#include "progression/Skill.h"
#include "progression/SkillManager.h"
#include "screens/CanvasGameEnd.h"

namespace gv {

namespace {

constexpr const char* kFormat = "gloomvault-session-1";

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

std::string BoardStateHash(World&) {
    return gv::BoardStateHash();
}

bool AutoplayRecorder::Open(const std::string& path, const AutoplayHeader& header) {
    file.open(path, std::ios::trunc);
    if (!file) return false;
    Json head = {
        {"format", kFormat},
        {"seed", header.seed},
        {"stages", std::to_string(header.firstStage) + "-" + std::to_string(header.lastStage)},
        {"runs", header.runs},
        {"player", header.player},
        {"endless", header.endless},
        {"record", header.record}};
    file << head.dump() << "\n";
    return true;
}

void AutoplayRecorder::Note(const Json& action, uint64_t frame) {
    if (!file.is_open()) return;
    Json line = action;
    line["frame"] = frame;
    file << line.dump() << "\n";
}

bool AutoplayReplay::Load(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // the header, already applied by the caller
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        try {
            lines.push_back(Json::parse(line));
        } catch (const std::exception&) {
            err << "gloomvault: replay: " << path << ": line " << lines.size() + 2
                << " is not JSON\n";
            return false;
        }
    }
    return true;
}

void AutoplayReplay::Fail(const std::string& message) {
    if (failed) return;
    failed = true;
    err << "gloomvault: replay: " << message << "\n";
}

void AutoplayReplay::SkipToHash() {
    while (at < lines.size() && !lines[at].contains("hash")) ++at;
}

bool AutoplayReplay::ApplyDue(World& world, bool& turnPending) {
    GameManager* gm = GameManager::Instance();
    uint64_t frame = world.GetTime().frameCount;
    while (at < lines.size()) {
        const Json& action = lines[at];
        if (action.contains("hash")) return true;  // waits for its turn to finish
        if (action.contains("end")) {
            // The recorded stage stopped here without an end screen.
            if (action.value("frame", uint64_t{0}) <= frame) stoppedHere = true;
            return true;
        }
        if (!action.contains("frame")) {
            ++at;
            continue;
        }
        uint64_t due = action["frame"].get<uint64_t>();
        if (due > frame) return true;
        ++at;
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
                if (Button* giveUp = FindButton(revive->Owner(), "ButtonGiveUp", true)) giveUp->Click();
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

void AutoplayReplay::CheckTurn(int stage, int turn, const std::string& hash) {
    // The next recorded hash belongs to this turn.
    SkipToHash();
    if (at >= lines.size()) {
        Fail("stage " + std::to_string(stage) + " turn " + std::to_string(turn) +
             " was not in the recording");
        return;
    }
    std::string want = lines[at++].value("hash", std::string());
    if (want != hash)
        Fail("stage " + std::to_string(stage) + " turn " + std::to_string(turn) +
             ": the board differs (recorded " + want + ", replayed " + hash + ")");
}

bool AutoplayReplay::CheckEnd(int stage, const std::string& result) {
    while (at < lines.size() && !lines[at].contains("end") && !lines[at].contains("hash")) ++at;
    std::string want = at < lines.size() && lines[at].contains("end")
                           ? lines[at++]["end"].get<std::string>()
                           : std::string("(nothing)");
    if (want == result) return true;
    Fail("stage " + std::to_string(stage) + " ended " + result + ", recorded " + want);
    return false;
}

void AutoplayReplay::CheckAllPlayed() {
    if (failed) return;
    SkipToHash();
    if (at < lines.size()) Fail("the recording has turns that were never played");
}

}  // namespace gv
