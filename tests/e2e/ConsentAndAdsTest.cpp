// The privacy question, the promotion, the house adverts and a stage reward as a player meets
// them: the release of the real binary in a window, first start in a region that must be asked
// and in one that need not be, answered by taps and by the keyboard. Each run also reads the
// game's log: the outside SDKs (the house ad SDK and the attribution SDK) start once, and never
// before the privacy popup has closed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/png/PngCodec.h"
#include "support/WindowRun.h"
#ifdef GV_SERVICE_BINARY
#include "integration/ServiceHarness.h"
#endif

namespace gv {
namespace {

using test::Rgb;
using test::Shot;

const std::string kStart = "Main/CanvasMain/StageBooks/NormalStageTargetObject/1/StartButton";
const std::string kPopup = "PrivacyPopup/";
const std::string kConsentOk = "@AdConsent/Panel/OK";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The outside SDKs started exactly once each, after the first close of the privacy popup.
void OutsideSdksStartedOnceAfterConsent(const std::string& log) {
    size_t answered = log.find("Privacy popup closed");
    ASSERT_NE(answered, std::string::npos) << "the privacy popup never closed";
    for (const char* started : {"House ad SDK started", "Attribution SDK started"}) {
        size_t at = log.find(started);
        ASSERT_NE(at, std::string::npos) << "\"" << started << "\" is not in the log";
        EXPECT_GT(at, answered) << "\"" << started << "\" came before the privacy answer";
        EXPECT_EQ(Count(log, started), 1u) << "\"" << started << "\" more than once";
    }
}

class ConsentAndAds : public ::testing::Test {
protected:
    test::WindowRun run;

    void Play(const std::string& name, const std::string& script, const test::WindowSetup& setup) {
        // The outside SDKs' starts are developer lines.
        run = test::RunGameWindow(name, script, "--verbose", setup);
        ASSERT_EQ(run.exitCode, 0) << "the scripted run failed; see " << run.shots << "/log.txt";
    }

    std::optional<Shot> Take(const std::string& name) {
        std::string why;
        std::optional<Shot> shot = Shot::Load(run.shots, name, why);
        EXPECT_TRUE(shot) << why;
        return shot;
    }

    // The object is drawn wholly inside the 720 x 1280 screen and, when given, inside a box.
    const Shot::Item* Inside(const Shot& shot, const std::string& path, const Shot::Item* box = nullptr) {
        const Shot::Item* item = shot.Find(path);
        if (!item) {
            ADD_FAILURE() << shot.File() << ": " << path << " is not drawn";
            return nullptr;
        }
        float left = box ? box->x : 0, top = box ? box->y : 0;
        float right = box ? box->x + box->w : 720, bottom = box ? box->y + box->h : 1280;
        EXPECT_TRUE(item->w > 0 && item->h > 0 && item->x >= left - 1 && item->y >= top - 1 &&
                    item->x + item->w <= right + 1 && item->y + item->h <= bottom + 1)
            << shot.File() << ": " << path << " lies at " << item->x << ", " << item->y << " size "
            << item->w << " x " << item->h << ", outside " << (box ? box->path : "the screen");
        return item;
    }

    // Drawn at a size the player sees (a screen shrunk to nothing is still listed).
    bool Visible(const Shot& shot, const std::string& path) {
        const Shot::Item* item = shot.Find(path);
        return item && item->w > 1 && item->h > 1;
    }

    std::string TextOf(const Shot& shot, const std::string& path) {
        const Shot::Item* item = shot.Find(path);
        return item ? item->content : std::string();
    }

    std::string DataFile(const std::string& name) {
        std::ifstream in(run.shots + "/data/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The popup's main frame holds its title, the policy text and both answers.
    void PopupShown(const Shot& shot) {
        const Shot::Item* frame = Inside(shot, kPopup + "Frame");
        if (!frame) return;
        for (const char* part : {"Title", "InnerTextBox/Description", "Agree", "Decline", "Agree/Label",
                                 "Decline/Label"})
            Inside(shot, kPopup + "Frame/" + part, frame);
        EXPECT_EQ(TextOf(shot, kPopup + "Frame/Agree/Label"), "Agree");
        EXPECT_NE(TextOf(shot, kPopup + "Frame/InnerTextBox/Description").find("Privacy Policy"),
                  std::string::npos)
            << shot.File() << ": the policy text is not shown";
    }
};

// Declined by taps on the first start, then reopened from the main menu's privacy button and
// agreed to, which on this computer means turning personalised ads on in the game's own screen.
TEST_F(ConsentAndAds, GermanFirstStartIsAskedAndAnsweredByTaps) {
    Play("consent-de-taps",
         "5 await " + kPopup + "Frame/Decline\n"
         "40 screenshot policy\n"
         "41 tap " + kPopup + "Frame/Decline\n"
         "70 screenshot wait\n"
         "71 tap " + kPopup + "Wait/TurnOff\n"
         "72 await " + kConsentOk + " 600\n"
         "80 tap " + kConsentOk + "\n"
         "81 await " + kStart + "\n"
         "120 screenshot menu\n"
         "121 tap Main/CanvasMain/ButtonPrivacy\n"
         "160 screenshot reopened\n"
         "161 tap " + kPopup + "Frame/Agree\n"
         "200 screenshot guide\n"
         "201 tap " + kPopup + "TurnOnOff/Settings\n"
         "230 screenshot ads-settings\n"
         "231 tap " + kPopup + "AdsPrivacySettings/Toggle\n"
         "300 screenshot answered\n"
         "301 quit\n",
         {"de_DE.UTF-8", {}, {}});
    if (HasFatalFailure()) return;
    if (auto shot = Take("policy")) PopupShown(*shot);
    if (auto shot = Take("wait")) Inside(*shot, kPopup + "Wait/TurnOff");
    if (auto shot = Take("menu")) {
        Inside(*shot, "Main/CanvasMain/ButtonPrivacy");
        EXPECT_FALSE(Visible(*shot, kPopup + "Frame"));
    }
    if (auto shot = Take("reopened")) {
        PopupShown(*shot);
        EXPECT_FALSE(Visible(*shot, kPopup + "Wait/TurnOff")) << "the decline frame stayed up";
    }
    if (auto shot = Take("guide")) {
        EXPECT_EQ(TextOf(*shot, kPopup + "TurnOnOff/Title"), "TURN ON");
        Inside(*shot, kPopup + "TurnOnOff/Settings", shot->Find(kPopup + "TurnOnOff"));
    }
    if (auto shot = Take("ads-settings")) Inside(*shot, kPopup + "AdsPrivacySettings/Toggle");
    if (auto shot = Take("answered")) {
        EXPECT_FALSE(Visible(*shot, kPopup + "Frame")) << "the popup did not close";
        Inside(*shot, kStart);
    }
    OutsideSdksStartedOnceAfterConsent(run.log);
    EXPECT_EQ(Count(run.log, "Privacy popup closed"), 2u);
    EXPECT_NE(DataFile("prefs.json").find("\"adsPrivacyTrackingEnabled\":1"), std::string::npos)
        << "personalised ads were not turned on";
}

// Keyboard alone: Tab to the answer, Enter, through the setting guide when agreeing.
TEST_F(ConsentAndAds, GermanAndFrenchFirstStartsAreAnsweredByKeys) {
    struct Case {
        std::string name, locale, answer;
    } cases[] = {
        {"consent-de-keys", "de_DE.UTF-8",
         "60 focus " + kPopup + "Frame/Agree\n61 screenshot policy\n62 key Return\n"
         "90 focus " + kPopup + "TurnOnOff/Settings\n91 key Return\n"
         "120 focus " + kPopup + "AdsPrivacySettings/Toggle\n121 key Return\n"},
        {"consent-fr-keys", "fr_FR.UTF-8",
         "60 focus " + kPopup + "Frame/Decline\n61 screenshot policy\n62 key Return\n"
         "90 focus " + kPopup + "Wait/TurnOff\n91 key Return\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.name,
             "5 await " + kPopup + "Frame/Agree\n" + c.answer +
                 "150 await " + kConsentOk + " 600\n"
                 "160 focus " + kConsentOk + "\n"
                 "161 key Return\n"
                 "162 await " + kStart + "\n"
                 "200 screenshot menu\n"
                 "201 quit\n",
             {c.locale, {}, {}});
        if (HasFatalFailure()) return;
        if (auto shot = Take("policy")) PopupShown(*shot);
        if (auto shot = Take("menu")) Inside(*shot, kStart);
        OutsideSdksStartedOnceAfterConsent(run.log);
    }
}

// The question must be answered: the back key, on the policy and on the decline frame, neither
// closes the popup nor opens the quit dialog under it. Once it is answered, the same key on the
// menu opens the quit dialog as before.
TEST_F(ConsentAndAds, BackKeyLeavesThePrivacyQuestionOpen) {
    const std::string quit = "Main/CanvasQuit/Panel/ButtonQuit";
    Play("consent-de-back",
         "5 await " + kPopup + "Frame/Decline\n"
         "40 key Escape\n"
         "42 key Backspace\n"
         "60 screenshot policy\n"
         "61 tap " + kPopup + "Frame/Decline\n"
         "90 key Escape\n"
         "110 screenshot wait\n"
         "111 tap " + kPopup + "Wait/TurnOff\n"
         "112 await " + kConsentOk + " 600\n"
         "120 tap " + kConsentOk + "\n"
         "121 await " + kStart + "\n"
         "160 key Escape\n"
         "180 screenshot menu\n"
         "181 quit\n",
         {"de_DE.UTF-8", {}, {}});
    if (HasFatalFailure()) return;
    if (auto shot = Take("policy")) {
        PopupShown(*shot);
        EXPECT_FALSE(Visible(*shot, quit)) << "the back key opened the quit dialog under the popup";
    }
    if (auto shot = Take("wait")) {
        Inside(*shot, kPopup + "Wait/TurnOff");
        EXPECT_FALSE(Visible(*shot, quit)) << "the back key opened the quit dialog under the popup";
    }
    if (auto shot = Take("menu")) Inside(*shot, quit);
    size_t answered = run.log.find("Privacy popup closed");
    EXPECT_LT(answered, run.log.find("Interrupt:")) << "a back key press reached the quit dialog";
    OutsideSdksStartedOnceAfterConsent(run.log);
}

// Outside the listed regions the popup passes unseen and the game goes on at once.
TEST_F(ConsentAndAds, AmericanFirstStartIsNotAsked) {
    Play("consent-us",
         "5 await " + kConsentOk + " 600\n"
         "6 screenshot consent\n"
         "7 tap " + kConsentOk + "\n"
         "8 await " + kStart + "\n"
         "40 screenshot menu\n"
         "41 quit\n",
         {"en_US.UTF-8", {}, {}});
    if (HasFatalFailure()) return;
    if (auto shot = Take("consent")) {
        EXPECT_FALSE(Visible(*shot, kPopup + "Frame/Agree"));
    }
    if (auto shot = Take("menu")) {
        EXPECT_FALSE(Visible(*shot, "Main/CanvasMain/ButtonPrivacy"));
    }
    OutsideSdksStartedOnceAfterConsent(run.log);
}

// Three stages cleared (the developer key P wins a stage): the third clear earns the first
// reward, whose presentation plays on the way home and ends on the main menu.
TEST_F(ConsentAndAds, StageThreeClearPresentsItsRewardThenTheMenu) {
    const std::string clear = "CanvasGameClear/Panel";
    Play("stage-3-reward",
         "5 await " + kConsentOk + " 600\n"
         "6 tap " + kConsentOk + "\n"
         "7 await " + kStart + "\n"
         "40 tap " + kStart + "\n"
         "41 await InGameTutorial/PanelObject/0 600\n"
         "90 key P\n"
         "91 await " + clear + " 600\n"
         "150 tap " + clear + "/ButtonNext\n"
         "300 key P\n"
         "301 await " + clear + " 600\n"
         "360 tap " + clear + "/ButtonNext\n"
         "510 key P\n"
         "511 await " + clear + " 600\n"
         "570 screenshot clear-3\n"
         "571 tap " + clear + "/ButtonNext\n"
         "572 await Reward3/ImagePage/ButtonContinue 600\n"
         "640 screenshot reward\n"
         "641 tap Reward3/ImagePage/ButtonContinue\n"
         "642 await Main/CanvasMain/StageBooks/NormalStageTargetObject/2/StartButton 600\n"
         "680 screenshot menu\n"
         "681 quit\n",
         {"en_US.UTF-8", {"GLOOMVAULT_DEVELOPER_KEYS=1"}, {}});
    if (HasFatalFailure()) return;
    if (auto shot = Take("clear-3")) Inside(*shot, clear + "/ButtonNext");
    if (auto shot = Take("reward")) {
        EXPECT_FALSE(TextOf(*shot, "Reward3/ImagePage/ImageBanner/TextTitle").empty())
            << shot->File() << ": the reward presentation has no title";
        EXPECT_EQ(TextOf(*shot, "Reward3/ImagePage/TextHeading"), "First clear reward");
    }
    // The book opens at the cluster the clear unlocked.
    if (auto shot = Take("menu")) Inside(*shot, "Main/CanvasMain/StageBooks/NormalStageTargetObject/2/StartButton");
    EXPECT_NE(DataFile("achievementData.json").find("\"AchievementIndexToShow\":0"), std::string::npos);

    OutsideSdksStartedOnceAfterConsent(run.log);
}

#ifdef GV_SERVICE_BINARY

// A picture of two flat halves, magenta and cyan, that a pixel check can find on screen.
std::string TwoColourPng() {
    Texture picture;
    picture.width = 40;
    picture.height = 60;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            bool left = x < picture.width / 2;
            picture.rgba.insert(picture.rgba.end(), {uint8_t(left ? 255 : 0), uint8_t(left ? 0 : 255),
                                                     uint8_t(255), uint8_t(255)});
        }
    return PngCodec().EncodePng(picture).value_or("");
}

// The service's promotion on a first start in a region that is not asked: its picture is drawn
// where the layout scaled it, inside the screen, and its close button takes it away.
TEST_F(ConsentAndAds, AmericanFirstStartShowsTheServedPromotionAndClosesIt) {
    std::string dir = std::string(GV_E2E_DIR) + "/promotion-service";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    nlohmann::json config = {
        {"access",
         {{"cp",
           {{"gameId", 12},
            {"type", "image"},
            {"resourceUrls", {"${BASE}/pictures/banner_01"}},
            {"storeUrl", "https://example.com/12"},
            {"rid", 7}}},
          {"interstitialInterval", 111}}},
        {"privacyPolicies", nlohmann::json::array()}};
    test::ServiceProcess service(dir, config);
    ASSERT_TRUE(service.Running());
    service.AddPicture("banner_01.png", TwoColourPng());
    const std::string image = "CrossPromotion/PromotionCanvas/TypeImage/Image";
    Play("promotion",
         "5 await " + kConsentOk + " 600\n"
         "6 tap " + kConsentOk + "\n"
         "7 await " + kStart + "\n"
         "400 screenshot promotion\n"
         "401 tap " + image + "/Close\n"
         "460 screenshot closed\n"
         "461 quit\n",
         {"en_US.UTF-8",
          {"GLOOMVAULT_SERVICE_URL=" + service.BaseUrl(), "GLOOMVAULT_SERVICE_CA_FILE=" + service.CaFile()},
          {}});
    if (HasFatalFailure()) return;
    if (auto shot = Take("promotion")) {
        const Shot::Item* picture = Inside(*shot, image);
        if (picture) {
            // Laid out for 1242 x 2208 and scaled to the screen: 1000 x 1500 becomes 580 x 870.
            EXPECT_NEAR(picture->w, 1000 * 720.0f / 1242, 3);
            EXPECT_NEAR(picture->h, 1500 * 720.0f / 1242, 3);
            Rgb left = shot->At(picture->x + picture->w / 4, picture->CentreY());
            Rgb right = shot->At(picture->x + picture->w * 3 / 4, picture->CentreY());
            EXPECT_TRUE(left.r > 200 && left.g < 60 && left.b > 200) << "left half is " << left.Text();
            EXPECT_TRUE(right.r < 60 && right.g > 200 && right.b > 200) << "right half is " << right.Text();
            Inside(*shot, image + "/Close", picture);
        }
    }
    if (auto shot = Take("closed")) {
        EXPECT_EQ(shot->Find(image), nullptr) << "the promotion did not close";
        Inside(*shot, kStart);
    }
    OutsideSdksStartedOnceAfterConsent(run.log);
    EXPECT_GE(service.CountStored("/pictures/banner_01"), 1);
}

#endif

}  // namespace
}  // namespace gv
