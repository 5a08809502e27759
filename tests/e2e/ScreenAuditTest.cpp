// The screen audit: the game binary walks every screen of a visit in the real window, at each
// text size and window size a player may have, and every scripted screenshot's list of what was
// drawn where is checked: each visible text lies inside its box and inside the screen and is set
// at least at the readable floor, and each usable button lies inside the screen and is reached
// by Tab. How to add a screen: /work/notes/audit.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/WindowRun.h"

namespace gv {
namespace {

using test::Shot;

constexpr float kScreenW = 720, kScreenH = 1280;
constexpr float kMinTextSize = 22;  // logical pixels of the 720-wide canvas
constexpr float kSlack = 1.5f;      // rounding of whole pixels
// The seed of the walk: its first loss draws a bad fate, so the revive offer follows at once.
constexpr int kSeed = 6;

const std::string kMenu = "Main/CanvasMain/";
const std::string kStart = kMenu + "StageBooks/NormalStageTargetObject/1/StartButton";
const std::string kTutorial = "InGameTutorial/PanelObject/";
const std::string kFate = "ChooseFateManager/CanvasChooseFate";
// Wander the board until the stage is lost; Tab and Enter take what a magic box offers.
const std::string kWander = " 6000 pressing 80 Right Down Left Up Tab Return";

// One screen of the walk: the steps from where the previous screen left the game to this one,
// and the steps from this one to where the next begins. Steps are script actions without their
// frame ("tap Canvas/Ok", "await Canvas/Panel 600", "key Escape"), one per line, each a frame
// after the last; "wait N" lets N frames pass. The screenshot is taken after reach.
struct AuditScreen {
    std::string name;
    std::string reach;
    std::string leave;
    // Drawings left out of this screen's checks (path prefixes), while their owner fits them.
    std::vector<std::string> notYet = {};
};

// The numbers on the board's cards are being fitted to their cards; until then the in-game
// screens are checked without them.
const std::vector<std::string> kCardsNotYet = {"Board/CardGenerationTarget/"};

// The walk of a first visit, in the order a player meets it.
const std::vector<AuditScreen>& Walk() {
    static const std::vector<AuditScreen> walk = {
        {"menu", "await @AdConsent/Panel/OK 600\ntap @AdConsent/Panel/OK\nawait " + kStart + " 300\nwait 30", ""},
        {"settings", "tap " + kMenu + "ButtonSettings\nawait SettingsPopup/Panel 60\nwait 20",
         "tap SettingsPopup/Panel/ButtonClose\nwait 10"},
        {"quit-dialog", "key Escape\nawait Main/CanvasQuit/Panel 60\nwait 20",
         "tap Main/CanvasQuit/Panel/ButtonStay\nwait 10"},
        {"endless-book", "tap " + kMenu + "StageBooks/ButtonInfiniteStage\nwait 40",
         "tap " + kMenu + "StageBooks/ButtonNormalStage\nwait 40"},
        {"blacksmith", "tap " + kMenu + "ButtonBlackSmith\nawait BlackSmith/CanvasBlackSmith 200\nwait 30", ""},
        {"blacksmith-info", "tap WeaponList/Weapon1/ButtonInfo\nwait 20", "tap CanvasInfo/Panel/ButtonClose\nwait 10"},
        {"blacksmith-robes", "tap PanelBlackSmith/TabRight\nwait 10",
         "tap CanvasBlackSmith/ButtonBack\nawait " + kStart + " 200\nwait 20"},
        {"skills", "tap " + kMenu + "ButtonSkill\nawait Skill/CanvasSkill 200\nwait 30", ""},
        {"skill-detail", "tap SkillList/SkillUI0\nwait 20",
         "tap CanvasSkill/ButtonBack\nawait " + kStart + " 200\nwait 20"},
        {"shop", "tap " + kMenu + "ButtonShop\nawait Shop/CanvasShop 200\nwait 30",
         "tap CanvasShop/ButtonBack\nawait " + kStart + " 200\nwait 20"},
        {"stage", "tap " + kStart + "\nawait " + kTutorial + "0 600\nwait 40",
         "tap CardGenerationTarget/0_0\nawait " + kTutorial + "1 60\npress Up\nawait " + kTutorial +
             "2 1500\nawait " + kTutorial + "3 600\nrelease Up",
         kCardsNotYet},
        {"magic-choice", "wait 30",
         "tap ChooseMagicManager/CanvasChooseMagic/MagicListPanel/Card1\nawait " + kTutorial + "4 300",
         kCardsNotYet},
        {"weapon-gain", "wait 30",
         "tap WeaponPopups/CanvasWeaponGain/Panel/ButtonClose\nawait " + kTutorial +
             "5 300\npress Up\nawait " + kTutorial + "6 1500\nawait " + kTutorial + "7 1500\nrelease Up",
         kCardsNotYet},
        {"fate", "await " + kFate + kWander + "\nwait 30", "tap " + kFate + "/Cards/4", kCardsNotYet},
        {"revive", "await CanvasRevive/Panel" + kWander + "\nwait 30", "tap CanvasRevive/Panel/ButtonGiveUp", kCardsNotYet},
        {"game-over", "await CanvasGameOver/Panel 300\nwait 40", "tap CanvasGameOver/Panel/ButtonNext", kCardsNotYet},
    };
    return walk;
}

// The walk as a timed input script.
std::string Script() {
    std::string script;
    int frame = 8;
    auto steps = [&](const std::string& lines) {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("wait ", 0) == 0) {
                frame += std::stoi(line.substr(5));
                continue;
            }
            script += std::to_string(frame++) + " " + line + "\n";
        }
    };
    for (const AuditScreen& screen : Walk()) {
        steps(screen.reach);
        steps("screenshot " + screen.name);
        steps(screen.leave);
    }
    steps("wait 5\nquit");
    return script;
}

bool Inside(float x, float y, float w, float h, float bx, float by, float bw, float bh) {
    return x >= bx - kSlack && y >= by - kSlack && x + w <= bx + bw + kSlack && y + h <= by + bh + kSlack;
}

std::string Rect(float x, float y, float w, float h) {
    std::ostringstream out;
    out << "(" << std::lround(x) << ", " << std::lround(y) << ", " << std::lround(w) << " x " << std::lround(h) << ")";
    return out.str();
}

// Whether something the player sees is drawn over the control's middle (a page over the pages
// beneath it, a popup over the screen): a control out of sight need not take the focus.
bool OutOfSight(const Shot& shot, const Shot::Item& control) {
    float x = control.x + control.w / 2, y = control.y + control.h / 2;
    const auto& items = shot.Items();
    for (auto it = items.rbegin(); it != items.rend() && &*it != &control; ++it) {
        bool own = it->path == control.path || it->path.rfind(control.path + "/", 0) == 0;
        if (own || it->kind != "picture" || it->alpha < 0.5f) continue;
        if (x >= it->x && x < it->x + it->w && y >= it->y && y < it->y + it->h) return true;
    }
    return false;
}

// Everything the audit finds wrong on one screenshot, one line each.
std::vector<std::string> Problems(const Shot& shot, const std::vector<std::string>& notYet) {
    std::vector<std::string> problems;
    for (const Shot::Item& item : shot.Items()) {
        if (item.alpha < 0.05f) continue;
        if (std::any_of(notYet.begin(), notYet.end(),
                        [&](const std::string& prefix) { return item.path.rfind(prefix, 0) == 0; }))
            continue;
        std::string what = item.path + (item.content.empty() ? "" : " \"" + item.content + "\"");
        if (item.kind == "text") {
            if (item.setSize <= 0 || item.content.find_first_not_of(' ') == std::string::npos) continue;
            if (item.setSize < kMinTextSize - 0.01f)
                problems.push_back(what + " is set at " + std::to_string(std::lround(item.setSize)) +
                                   " px, below " + std::to_string(static_cast<int>(kMinTextSize)));
            if (!Inside(item.inkX, item.inkY, item.inkW, item.inkH, item.x, item.y, item.w, item.h))
                problems.push_back(what + " runs out of its box: letters at " +
                                   Rect(item.inkX, item.inkY, item.inkW, item.inkH) + ", box " +
                                   Rect(item.x, item.y, item.w, item.h));
            if (!Inside(item.inkX, item.inkY, item.inkW, item.inkH, 0, 0, kScreenW, kScreenH))
                problems.push_back(what + " runs off the screen: letters at " +
                                   Rect(item.inkX, item.inkY, item.inkW, item.inkH));
        }
        if (item.control == -2 || item.w <= 0 || item.h <= 0) continue;
        if (!Inside(item.x, item.y, item.w, item.h, 0, 0, kScreenW, kScreenH))
            problems.push_back(what + " (a button) lies off the screen at " + Rect(item.x, item.y, item.w, item.h));
        if (item.control == -1 && !OutOfSight(shot, item))
            problems.push_back(what + " (a button) is in sight but Tab does not reach it");
    }
    return problems;
}

struct AuditCase {
    float textScale;
    const char* window;
};

std::string CaseName(const AuditCase& c) {
    std::string window = c.window;
    return "Text" + std::to_string(std::lround(c.textScale * 100)) + "Window" + window;
}

void PrintTo(const AuditCase& c, std::ostream* out) { *out << CaseName(c); }

class ScreenAudit : public ::testing::TestWithParam<AuditCase> {};

TEST_P(ScreenAudit, EveryScreenFitsItsTextsAndReachesItsButtons) {
    const AuditCase& c = GetParam();
    std::ostringstream settings;
    settings << "{\"animationSpeed\": 3, \"textScale\": " << c.textScale << "}";
    test::WindowSetup setup;
    setup.window = c.window;
    setup.dataFiles = {{"settings.json", settings.str()}};
    test::WindowRun run =
        test::RunGameWindow("audit-" + CaseName(c), Script(), "--seed " + std::to_string(kSeed), setup);
    ASSERT_EQ(run.exitCode, 0) << "the walk failed; its log is " << run.shots << "/log.txt";
    for (const AuditScreen& screen : Walk()) {
        std::string why;
        std::optional<Shot> shot = Shot::Load(run.shots, screen.name, why);
        if (!shot) {
            ADD_FAILURE() << why;
            continue;
        }
        std::vector<std::string> problems = Problems(*shot, screen.notYet);
        std::string list;
        for (const std::string& p : problems) list += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << screen.name << " (" << shot->File() << "):" << list;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenAudit,
                         ::testing::Values(AuditCase{1.0f, "360x640"}, AuditCase{1.0f, "540x960"},
                                           AuditCase{1.0f, "900x500"}, AuditCase{1.15f, "360x640"},
                                           AuditCase{1.15f, "540x960"}, AuditCase{1.15f, "900x500"},
                                           AuditCase{1.3f, "360x640"}, AuditCase{1.3f, "540x960"},
                                           AuditCase{1.3f, "900x500"}),
                         [](const ::testing::TestParamInfo<AuditCase>& info) { return CaseName(info.param); });

}  // namespace
}  // namespace gv
