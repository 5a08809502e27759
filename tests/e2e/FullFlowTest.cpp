// A whole first visit in the real window: the ads consent, the main menu, the guided first stage
// through all its steps, a lost stage with the fate choice and the revive offer, the game-over
// page, an interstitial on the way home and back to the main menu, then the shop's rewarded video
// closed early and watched. Once with taps (the board by arrow keys), once with the
// keyboard alone. Each scripted screenshot is kept in the build folder with a list of what was
// drawn where; the checks look at the pixels where the layout put the widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "support/WindowRun.h"

namespace gv {
namespace {

using test::Rgb;
using test::Shot;

const std::string kStart = "Main/CanvasMain/StageBooks/NormalStageTargetObject/1/StartButton";
const std::string kPanel = "InGameTutorial/PanelObject/";
const std::string kFate = "ChooseFateManager/CanvasChooseFate";
// Wander the board until the stage is lost (every move is a turn; the monsters hit back); Tab
// and Enter take whatever a magic box offers on the way.
const std::string kWander = " 6000 pressing 80 Right Down Left Up Tab Return\n";

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string Where(const Shot& shot, float x, float y) {
    return shot.File() + " at (" + std::to_string(static_cast<int>(x)) + ", " +
           std::to_string(static_cast<int>(y)) + ")";
}

// The game's own complaints from a log (the service, absent in tests, is left out).
std::string Errors(const std::string& log) {
    std::istringstream lines(log);
    std::string errors;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[error]", 0) == 0 && line.find("[ORVANE]") == std::string::npos)
            errors += line + "\n";
    return errors;
}

class FullFlow : public ::testing::Test {
protected:
    test::WindowRun run;

    void Play(const std::string& name, const std::string& script, const std::string& flags = "") {
        // A player outside the regions asked about privacy, whose pacing (from an earlier answer
        // of the service) allows an interstitial at every opportunity.
        test::WindowSetup setup;
        setup.locale = "en_US.UTF-8";
        setup.dataFiles = {{"prefs.json", "{\"orvaneLastInterval\": 0}\n"}};
        // Empty skill slots: the wander's Tab and Return keys would otherwise use the starting
        // skills, and this flow is written for the guided stage's loss.
        setup.environment = {"GLOOMVAULT_HOUSE_VIDEO_SECONDS=2", "GLOOMVAULT_NEW_RECORD_SKILLS=none"};
        run = test::RunGameWindow(name, script, flags, setup);
        if (!run.virtualX) std::cout << "[ note     ] no virtual X display: dummy video driver\n";
        ASSERT_EQ(run.exitCode, 0) << "the scripted run failed; the errors in its log ("
                                    << run.shots << "/log.txt):\n" << Errors(run.log);
    }

    std::optional<Shot> Take(const std::string& name) {
        std::string why;
        std::optional<Shot> shot = Shot::Load(run.shots, name, why);
        EXPECT_TRUE(shot) << why;
        return shot;
    }

    // The object was drawn wholly inside the screen.
    const Shot::Item* OnScreen(const Shot& shot, const std::string& path) {
        const Shot::Item* item = shot.Find(path);
        if (!item) {
            ADD_FAILURE() << shot.File() << ": " << path << " is not drawn";
            return nullptr;
        }
        EXPECT_TRUE(item->x >= -1 && item->y >= -1 && item->x + item->w <= 721 &&
                    item->y + item->h <= 1281 && item->w > 0 && item->h > 0)
            << shot.File() << ": " << path << " lies at " << item->x << ", " << item->y << " size "
            << item->w << " x " << item->h << ", not wholly on the 720 x 1280 screen";
        return item;
    }

    // A control is seen: crossing its left edge at mid-height, the colour changes clearly from
    // what lies beside it (its frame or face against the page).
    void StandsOut(const Shot& shot, const std::string& path) {
        const Shot::Item* item = OnScreen(shot, path);
        if (!item) return;
        float y = item->CentreY(), ox = std::max(0.0f, item->x - 12);
        Rgb out = shot.At(ox, y);
        int best = 0;
        float bestX = item->x;
        for (float x = item->x - 4; x <= item->x + std::min(16.0f, item->w / 3); x += 1) {
            int d = Distance(shot.At(x, y), out);
            if (d > best) {
                best = d;
                bestX = x;
            }
        }
        EXPECT_GT(best, 60) << Where(shot, bestX, y) << ": " << path << " is "
                            << shot.At(bestX, y).Text() << ", hardly unlike " << out.Text()
                            << " beside it at (" << ox << ", " << y << ")";
    }

    void IsGreen(const Shot& shot, const std::string& path) {
        const Shot::Item* item = OnScreen(shot, path);
        if (!item) return;
        float x = item->x + std::min(12.0f, item->w / 4), y = item->CentreY();
        Rgb c = shot.At(x, y);
        EXPECT_TRUE(c.g > c.r + 30 && c.g > c.b + 30)
            << Where(shot, x, y) << ": " << path << " should be a green button, is " << c.Text();
    }

    // The nine card faces form the board in the middle of the screen; the centre cell's card is
    // drawn (its frame stands out from the gap beside it).
    void BoardShown(const Shot& shot) {
        std::vector<const Shot::Item*> cards = shot.Pictures("CardGenerationTarget/", "ui/CardFace");
        ASSERT_EQ(cards.size(), 9u) << shot.File() << ": the board should show nine card faces";
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const Shot::Item* c : cards) {
            left = std::min(left, c->x);
            right = std::max(right, c->x + c->w);
            top = std::min(top, c->y);
            bottom = std::max(bottom, c->y + c->h);
        }
        EXPECT_GE(left, 0) << shot.File() << ": the board's left column is cut off";
        EXPECT_LE(right, 720) << shot.File() << ": the board's right column is cut off";
        EXPECT_GE(top, 0) << shot.File() << ": the board's top row is cut off";
        EXPECT_LE(bottom, 1280) << shot.File() << ": the board's bottom row is cut off";
        float mx = (left + right) / 2, my = (top + bottom) / 2;
        EXPECT_NEAR(mx, 360, 24) << shot.File() << ": the board is not centred across the screen";
        const Shot::Item* centre = *std::min_element(cards.begin(), cards.end(), [&](auto* a, auto* b) {
            return std::hypot(a->CentreX() - mx, a->CentreY() - my) <
                   std::hypot(b->CentreX() - mx, b->CentreY() - my);
        });
        StandsOut(shot, centre->path);
    }

    void TutorialPanel(const Shot& shot, int step) {
        std::string panel = kPanel + std::to_string(step);
        StandsOut(shot, panel);
        const Shot::Item* text = OnScreen(shot, panel + "/Text");
        if (text) {
            EXPECT_FALSE(text->content.empty()) << shot.File() << ": step " << step << " has no text";
        }
    }
};

TEST_F(FullFlow, FirstStageByTapsAndArrowKeys) {
    Play("full-flow-taps",
         "5 await @AdConsent/Panel/OK 600\n"
         "8 screenshot consent\n"
         "9 tap @AdConsent/Panel/OK\n"
         "10 await " + kStart + "\n"
         "40 screenshot menu\n"
         "41 tap " + kStart + "\n"
         "50 await " + kPanel + "0\n"
         // The deal's flips are over before the own card is tapped.
         "90 screenshot tutorial-0\n"
         "91 tap CardGenerationTarget/0_0\n"
         "92 await " + kPanel + "1 60\n"
         "93 screenshot tutorial-1\n"
         // Up until the monster falls and its magic box is opened.
         "94 press Up\n"
         "95 await " + kPanel + "2 1500\n"
         "95 await " + kPanel + "3 600\n"
         "96 release Up\n"
         "120 screenshot magic-choice\n"
         "121 tap ChooseMagicManager/CanvasChooseMagic/MagicListPanel/Card1\n"
         "122 await " + kPanel + "4 300\n"
         "150 screenshot weapon-gain\n"
         "151 tap WeaponPopups/CanvasWeaponGain/Panel/ButtonClose\n"
         "152 await " + kPanel + "5 300\n"
         // Up until the second monster falls and its potion is taken.
         "153 press Up\n"
         "154 await " + kPanel + "6 1500\n"
         "155 await " + kPanel + "7 1500\n"
         "156 release Up\n"
         "160 screenshot tutorial-done\n"
         "161 await " + kFate + kWander +
         "200 screenshot fate\n"
         "201 tap " + kFate + "/Cards/4\n"
         // A good fate saves the player, who wanders on until the next loss.
         "202 await CanvasRevive/Panel" + kWander +
         "230 screenshot revive\n"
         "231 tap CanvasRevive/Panel/ButtonGiveUp\n"
         "232 await CanvasGameOver/Panel\n"
         "280 screenshot game-over\n"
         "281 tap CanvasGameOver/Panel/ButtonNext\n"
         // Home passes an interstitial (the pacing allows one every time here), closed by its button.
         "282 await @HouseInterstitial/Close 300\n"
         "300 screenshot interstitial\n"
         "301 tap @HouseInterstitial/Close\n"
         "302 await " + kStart + " 900\n"
         "320 screenshot menu-again\n"
         // The shop's free jewels, offered now that the guided stage is behind the player: a
         // video closed early pays nothing; one watched to its end pays 50 jewels once.
         "321 tap Main/CanvasMain/ButtonShop\n"
         "322 await Shop/CanvasShop/OfferFreeJewels 300\n"
         "360 screenshot shop\n"
         "361 tap Shop/CanvasShop/OfferFreeJewels\n"
         "362 await @HouseRewardedVideo/Close 120\n"
         "380 screenshot video\n"
         "381 tap @HouseRewardedVideo/Close\n"
         "420 screenshot closed-early\n"
         "421 tap Shop/CanvasShop/OfferFreeJewels\n"
         "422 await @HouseRewardedVideo/Close 120\n"
         "620 screenshot watched\n"
         "621 quit\n",
         "--screenshot-every 60 " + std::string(GV_E2E_DIR) + "/full-flow-taps");
    if (HasFatalFailure()) return;

    if (auto shot = Take("consent")) StandsOut(*shot, "@AdConsent/Panel/OK");
    if (auto shot = Take("menu")) IsGreen(*shot, kStart);
    if (auto shot = Take("tutorial-0")) {
        BoardShown(*shot);
        TutorialPanel(*shot, 0);
    }
    if (auto shot = Take("tutorial-1")) {
        TutorialPanel(*shot, 1);
        OnScreen(*shot, "InGameTutorial/FingerObejct");
    }
    if (auto shot = Take("magic-choice")) {
        TutorialPanel(*shot, 3);
        for (int i = 0; i < 3; ++i)
            StandsOut(*shot, "ChooseMagicManager/CanvasChooseMagic/MagicListPanel/Card" + std::to_string(i));
    }
    if (auto shot = Take("weapon-gain")) StandsOut(*shot, "WeaponPopups/CanvasWeaponGain/Panel/ButtonClose");
    if (auto shot = Take("tutorial-done")) {
        BoardShown(*shot);
        TutorialPanel(*shot, 7);
    }
    if (auto shot = Take("fate"))
        for (int i = 0; i < 9; ++i) OnScreen(*shot, kFate + "/Cards/" + std::to_string(i));
    if (auto shot = Take("revive")) {
        StandsOut(*shot, "CanvasRevive/Panel/ButtonGiveUp");
        OnScreen(*shot, "CanvasRevive/Panel/CountdownText");
    }
    if (auto shot = Take("game-over")) {
        StandsOut(*shot, "CanvasGameOver/Panel/ButtonNext");
        const Shot::Item* title = OnScreen(*shot, "CanvasGameOver/Panel/TextTitle");
        if (title) {
            EXPECT_EQ(title->content, "Game over");
        }
    }
    if (auto shot = Take("interstitial")) StandsOut(*shot, "@HouseInterstitial/Close");
    if (auto shot = Take("menu-again")) {
        IsGreen(*shot, kStart);
        EXPECT_EQ(shot->Find("@HouseInterstitial/Close"), nullptr) << shot->File() << ": the advert stayed";
    }
    const std::string jewelText = "Shop/CanvasShop/UIJewel/TextJewel";
    std::string jewels;
    if (auto shot = Take("shop"))
        if (const Shot::Item* text = OnScreen(*shot, jewelText)) jewels = text->content;
    ASSERT_FALSE(jewels.empty());
    if (auto shot = Take("video")) {
        StandsOut(*shot, "@HouseRewardedVideo/Close");
        const Shot::Item* countdown = OnScreen(*shot, "@HouseRewardedVideo/Poster/Countdown");
        if (countdown) {
            EXPECT_NE(countdown->content.find("Reward in"), std::string::npos);
        }
    }
    if (auto shot = Take("closed-early")) {
        EXPECT_EQ(shot->Find("@HouseRewardedVideo/Close"), nullptr);
        const Shot::Item* text = OnScreen(*shot, jewelText);
        if (text) {
            EXPECT_EQ(text->content, jewels) << shot->File() << ": paid for a skipped video";
        }
    }
    if (auto shot = Take("watched")) {
        EXPECT_EQ(shot->Find("@HouseRewardedVideo/Close"), nullptr) << shot->File() << ": the video did not end";
        const Shot::Item* text = OnScreen(*shot, jewelText);
        if (text) {
            EXPECT_EQ(text->content, std::to_string(std::stoi(jewels) + 50));
        }
    }
    std::ifstream analytics(run.shots + "/data/analytics.jsonl");
    std::string events(std::istreambuf_iterator<char>(analytics), {});
    size_t watched = 0;
    for (size_t at = events.find("\"hexwarden_ads_watchrv\""); at != std::string::npos;
         at = events.find("\"hexwarden_ads_watchrv\"", at + 1))
        ++watched;
    EXPECT_EQ(watched, 1u) << "one video was watched to its end";
}

TEST_F(FullFlow, FirstStageByKeyboardAlone) {
    Play("full-flow-keys",
         "5 await @AdConsent/Panel/OK 600\n"
         "8 focus @AdConsent/Panel/OK\n"
         "9 key Return\n"
         "10 await " + kStart + "\n"
         "40 screenshot menu\n"
         "41 focus " + kStart + "\n"
         "42 screenshot menu-focus\n"
         "43 key Return\n"
         "50 await " + kPanel + "0\n"
         // Space is the tap on the player's own card.
         "90 key Space\n"
         "92 await " + kPanel + "1 60\n"
         "94 press Up\n"
         "95 await " + kPanel + "2 1500\n"
         "95 await " + kPanel + "3 600\n"
         "96 release Up\n"
         "120 key Tab\n"
         "122 key Return\n"
         "123 await " + kPanel + "4 300\n"
         "150 focus WeaponPopups/CanvasWeaponGain/Panel/ButtonClose\n"
         "151 key Return\n"
         "152 await " + kPanel + "5 300\n"
         "153 press Up\n"
         "154 await " + kPanel + "6 1500\n"
         "155 await " + kPanel + "7 1500\n"
         "156 release Up\n"
         "161 await " + kFate + kWander +
         "200 key Tab\n"
         "202 key Return\n"
         "203 await CanvasRevive/Panel" + kWander +
         "230 focus CanvasRevive/Panel/ButtonGiveUp\n"
         "231 key Return\n"
         "232 await CanvasGameOver/Panel\n"
         "280 focus CanvasGameOver/Panel/ButtonNext\n"
         "281 screenshot game-over-focus\n"
         "282 key Return\n"
         // The back key closes the interstitial on the way home, and only that.
         "283 await @HouseInterstitial/Close 300\n"
         "290 key Escape\n"
         "291 await " + kStart + " 900\n"
         "320 screenshot menu-again\n"
         // Escape and Backspace are the back key: each closes the settings popup.
         "321 focus Main/CanvasMain/ButtonSettings\n"
         "322 key Return\n"
         "323 await SettingsPopup/Panel 120\n"
         "330 screenshot settings\n"
         "331 key Escape\n"
         "340 screenshot settings-escaped\n"
         "341 focus Main/CanvasMain/ButtonSettings\n"
         "342 key Return\n"
         "343 await SettingsPopup/Panel 120\n"
         "350 key BackSpace\n"
         "360 screenshot settings-backspaced\n"
         "361 quit\n");
    if (HasFatalFailure()) return;

    if (auto shot = Take("settings")) StandsOut(*shot, "SettingsPopup/Panel/ButtonClose");
    for (const char* name : {"settings-escaped", "settings-backspaced"})
        if (auto shot = Take(name)) {
            EXPECT_EQ(shot->Find("SettingsPopup/Panel"), nullptr) << shot->File() << ": still open";
            IsGreen(*shot, kStart);
        }
    auto menu = Take("menu"), focused = Take("menu-focus");
    if (menu && focused) {
        // The focused START shows a mark around it that the unfocused one has not.
        const Shot::Item* start = OnScreen(*focused, kStart);
        ASSERT_NE(start, nullptr);
        bool marked = false;
        for (float x = start->x - 6; x < start->x + start->w + 6 && !marked; x += 2)
            for (float y : {start->y - 4, start->y + start->h + 3})
                marked = marked || Distance(menu->At(x, y), focused->At(x, y)) > 60;
        EXPECT_TRUE(marked) << focused->File() << ": no focus mark around START compared with "
                            << menu->File();
    }
    if (auto shot = Take("game-over-focus")) StandsOut(*shot, "CanvasGameOver/Panel/ButtonNext");
    if (auto shot = Take("menu-again")) IsGreen(*shot, kStart);
}

}  // namespace
}  // namespace gv
