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

// One start of the game by the same player, and the screens met until it ends.
struct AuditStart {
    std::vector<std::string> environment;
    std::vector<AuditScreen> screens;
};

const std::string kPrivacy = "PrivacyPopup/";
const std::string kRecords = "Records/CanvasRecords/";

// The walk of a player in an asked region: the first visit, from the privacy popup through the
// guided stage, a lost stage, the advert on the way home, the privacy popup reopened, the shop's
// video and the Records screen with a replay, ending with the game closed in a started stage;
// then the second start, which offers to continue that stage, and its clear (the developer key P
// wins it, as beating the boss does).
const std::vector<AuditStart>& Walk() {
    static const std::vector<AuditStart> walk = {
        {{},
         {
             {"privacy", "await " + kPrivacy + "Frame/Decline 600\nwait 30", "tap " + kPrivacy + "Frame/Decline"},
             {"privacy-wait", "await " + kPrivacy + "Wait/TurnOff 60\nwait 20", "tap " + kPrivacy + "Wait/TurnOff"},
             {"ad-consent", "await @AdConsent/Panel/OK 600\nwait 20", "tap @AdConsent/Panel/OK"},
             {"menu", "await " + kStart + " 300\nwait 30", ""},
             {"settings", "tap " + kMenu + "ButtonSettings\nawait SettingsPopup/Panel 60\nwait 20",
              "tap SettingsPopup/Panel/ButtonClose\nwait 10"},
             {"quit-dialog", "key Escape\nawait Main/CanvasQuit/Panel 60\nwait 20",
              "tap Main/CanvasQuit/Panel/ButtonStay\nwait 10"},
             {"endless-book", "tap " + kMenu + "StageBooks/ButtonInfiniteStage\nwait 40",
              "tap " + kMenu + "StageBooks/ButtonNormalStage\nwait 40"},
             {"blacksmith", "tap " + kMenu + "ButtonBlackSmith\nawait BlackSmith/CanvasBlackSmith 200\nwait 30", ""},
             {"blacksmith-info", "tap WeaponList/Weapon1/ButtonInfo\nwait 20",
              "tap CanvasInfo/Panel/ButtonClose\nwait 10"},
             {"blacksmith-robes", "tap PanelBlackSmith/TabRight\nwait 10",
              "tap CanvasBlackSmith/ButtonBack\nawait " + kStart + " 200\nwait 20"},
             {"skills", "tap " + kMenu + "ButtonSkill\nawait Skill/CanvasSkill 200\nwait 30", ""},
             {"skill-detail", "tap SkillList/SkillUI0\nwait 20",
              "tap CanvasSkill/ButtonBack\nawait " + kStart + " 200\nwait 20"},
             {"shop", "tap " + kMenu + "ButtonShop\nawait Shop/CanvasShop 200\nwait 30",
              "tap CanvasShop/ButtonBack\nawait " + kStart + " 200\nwait 20"},
             {"stage", "tap " + kStart + "\nawait " + kTutorial + "0 600\nwait 40",
              "tap CardGenerationTarget/0_0\nawait " + kTutorial + "1 60\npress Up\nawait " + kTutorial +
                  "2 1500\nawait " + kTutorial + "3 600\nrelease Up"},
             {"magic-choice", "wait 30",
              "tap ChooseMagicManager/CanvasChooseMagic/MagicListPanel/Card1\nawait " + kTutorial + "4 300"},
             {"weapon-gain", "wait 30",
              "tap WeaponPopups/CanvasWeaponGain/Panel/ButtonClose\nawait " + kTutorial +
                  "5 300\npress Up\nawait " + kTutorial + "6 1500\nawait " + kTutorial + "7 1500\nrelease Up"},
             {"fate", "await " + kFate + kWander + "\nwait 30", "tap " + kFate + "/Cards/4"},
             {"revive", "await CanvasRevive/Panel" + kWander + "\nwait 30", "tap CanvasRevive/Panel/ButtonGiveUp"},
             {"game-over", "await CanvasGameOver/Panel 300\nwait 40", "tap CanvasGameOver/Panel/ButtonNext"},
             {"interstitial", "await @HouseInterstitial/Close 300\nwait 20",
              "tap @HouseInterstitial/Close\nawait " + kStart + " 900\nwait 20"},
             {"privacy-again", "tap " + kMenu + "ButtonPrivacy\nawait " + kPrivacy + "Frame/Agree 60\nwait 20",
              "tap " + kPrivacy + "Frame/Agree"},
             {"privacy-guide", "await " + kPrivacy + "TurnOnOff/Settings 60\nwait 20",
              "tap " + kPrivacy + "TurnOnOff/Settings"},
             {"privacy-settings", "await " + kPrivacy + "AdsPrivacySettings/Close 60\nwait 20",
              "tap " + kPrivacy + "AdsPrivacySettings/Toggle\nwait 10\ntap " + kPrivacy +
                  "AdsPrivacySettings/Close\nwait 60"},
             {"rewarded-video",
              "tap " + kMenu + "ButtonShop\nawait Shop/CanvasShop/OfferFreeJewels 300\nwait 20\ntap "
              "Shop/CanvasShop/OfferFreeJewels\nawait @HouseRewardedVideo/Close 120\nwait 20",
              "tap @HouseRewardedVideo/Close\nwait 20\ntap CanvasShop/ButtonBack\nawait " + kStart + " 200\nwait 20"},
             {"records", "tap " + kMenu + "ButtonRecords\nawait " + kRecords + "ButtonBack 200\nwait 30", ""},
             {"records-recent", "tap " + kRecords + "ButtonTabRecent\nwait 20", ""},
             {"replay", "tap " + kRecords + "Rows/Row0/ButtonWatch\nawait ReplayControls/Bar/ButtonExit 300\nwait 60",
              "tap ReplayControls/Bar/ButtonExit\nawait " + kRecords + "ButtonBack 300\nwait 20\ntap " + kRecords +
                  "ButtonBack\nawait " + kStart + " 200\nwait 20"},
             // Closed in the middle of a stage, a turn in.
             {"stage-1", "tap " + kStart + "\nawait Board/CardGenerationTarget/0_0 600\nwait 40", "key Up\nwait 60"},
         }},
        {{"GLOOMVAULT_DEVELOPER_KEYS=1"},
         {
             {"resume", "await Main/CanvasResume/Panel/ButtonContinue 600\nwait 30",
              "focus Main/CanvasResume/Panel/ButtonContinue\nkey Return\nawait Board/CardGenerationTarget/0_0 600\nwait 60"},
             {"stage-clear", "key P\nawait CanvasGameClear/Panel/ButtonNext 600\nwait 40", ""},
         }},
    };
    return walk;
}

// A start's walk as a timed input script.
std::string Script(const AuditStart& start) {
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
    for (const AuditScreen& screen : start.screens) {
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
// beneath it, a popup or its cover over the screen): a control out of sight need not take the
// focus.
bool OutOfSight(const Shot& shot, const Shot::Item& control) {
    float x = control.x + control.w / 2, y = control.y + control.h / 2;
    const auto& items = shot.Items();
    for (auto it = items.rbegin(); it != items.rend() && &*it != &control; ++it) {
        bool own = it->path == control.path || it->path.rfind(control.path + "/", 0) == 0;
        if (own || (it->kind != "picture" && it->kind != "texture") || it->alpha < 0.5f) continue;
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
    setup.locale = "de_DE.UTF-8";
    setup.window = c.window;
    // The advert on the way home is allowed at once.
    setup.dataFiles = {{"settings.json", settings.str()}, {"prefs.json", "{\"orvaneLastInterval\": 0}\n"}};
    const std::string name = "audit-" + CaseName(c);
    for (const AuditStart& start : Walk()) {
        setup.environment = start.environment;
        test::WindowRun run = test::RunGameWindow(name, Script(start), "--seed " + std::to_string(kSeed), setup);
        ASSERT_EQ(run.exitCode, 0) << "the walk failed; its log is " << run.shots
                                   << (setup.again ? "/log-again.txt" : "/log.txt");
        setup.again = true;
        setup.dataFiles.clear();
        for (const AuditScreen& screen : start.screens) {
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
