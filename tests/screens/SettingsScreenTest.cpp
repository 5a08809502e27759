// The settings popup: its controls change the settings in force, which are applied at once and
// kept in their own file; a broken file gives the defaults.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/SoundDataManager.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/layout/ScreenLayout.h"
#include "platform/sdl/SdlRenderer.h"
#include "presentation/SoundManager.h"
#include "screens/GameSettings.h"
#include "screens/SettingsScreen.h"
#include "service/PlatformBridge.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// The tracking switch a desktop holds.
class FakeBridge : public IPlatformBridge {
public:
    // Starts on, so a single tap on the ads toggle has to turn it off.
    bool tracking = true;
    // Answers with the switch as it stands, so a change made through SetTrackingEnabled shows in
    // the next query.
    AdvertisingIdAnswer QueryAdvertisingId() override { return {true, "id", tracking}; }
    bool OpenUri(const std::string&) override { return true; }
    bool OpenAdsPrivacySettings() override { return false; }
    bool SetTrackingEnabled(bool on) override {
        tracking = on;
        return true;
    }
};

// Clicks where the control is drawn, as a player would.
void Tap(test::TestWorld& w, const char* path) {
    // Looked up anew for each tap, since a test may have closed one popup and opened another.
    GameObject* popup = w->FindObjectOfType<SettingsScreen>() ? &w->FindObjectOfType<SettingsScreen>()->Owner() : nullptr;
    // A failed ASSERT returns from Tap alone: the click is not sent, but the calling test goes on
    // and may report further failures that follow from it.
    ASSERT_NE(popup, nullptr);
    GameObject* control = popup->Find(path);
    ASSERT_NE(control, nullptr) << path;
    // Built again for each tap, because the tap before may have changed what is drawn. The layout
    // gives the point to click, and its hit test confirms that no other control lies on top there.
    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    const DrawItem* item = layout.Find(control);
    ASSERT_NE(item, nullptr) << path;
    Vector2 centre{item->rect.x + item->rect.w / 2, item->rect.y + item->rect.h / 2};
    ASSERT_EQ(layout.HitTest(centre), control) << path << " is covered";
    // The frame after the event delivers it, so the caller can check the effect as soon as Tap
    // returns.
    w->PushInput({InputEvent::Kind::PointerClick, Key::Unknown, control->Id(), centre});
    w.Frames(1);
}

TEST(SettingsScreen, ControlsApplyAndStoreTheSettings) {
    test::TestWorld w(7, test::GameLibrary());
    auto bridge = std::make_unique<FakeBridge>();
    // Taken before the move hands the bridge to the world; it is valid for as long as the world
    // keeps that port.
    FakeBridge* fake = bridge.get();
    // Installed before the popup opens: a world without this bridge hides the ads row, and its
    // toggle could not be tapped.
    w->SetPort<IPlatformBridge>(std::move(bridge));
    ASSERT_NE(SettingsScreen::Open(w.world()), nullptr);
    EXPECT_EQ(SettingsScreen::Open(w.world()), w->FindObjectOfType<SettingsScreen>()) << "one popup";
    w.Frames(1);

    // Two steps of 10% take the music from 100% to 80%. For the effects the step up must change
    // nothing, so the step down lands on 90%; had the first counted, the result would be 100%.
    Tap(w, "Panel/RowMusic/ButtonDown");
    Tap(w, "Panel/RowMusic/ButtonDown");
    Tap(w, "Panel/RowEffects/ButtonUp");  // already at the top
    Tap(w, "Panel/RowEffects/ButtonDown");
    Tap(w, "Panel/RowSpeed/ButtonSpeed");
    Tap(w, "Panel/RowTextSize/ButtonTextSize");
    Tap(w, "Panel/RowAds/ToggleAds");
    EXPECT_FLOAT_EQ(w->GetTime().timeScale, 2);
    EXPECT_FLOAT_EQ(w.audio().musicSetting, 0.8f);
    EXPECT_FLOAT_EQ(w.audio().effectsSetting, 0.9f);
    EXPECT_FALSE(fake->tracking);
    SettingsScreen* screen = w->FindObjectOfType<SettingsScreen>();
    EXPECT_EQ(screen->Owner().Find("Panel/RowSpeed/ButtonSpeed/Text")->GetComponent<Text>()->text, "2x");
    EXPECT_EQ(screen->Owner().Find("Panel/RowMusic/TextValue")->GetComponent<Text>()->text, "80%");

    // Read back from the file and not from the settings in memory, which shows that the taps were
    // stored.
    GameSettings stored = GameSettings::Read(w->Files());
    EXPECT_FLOAT_EQ(stored.musicVolume, 0.8f);
    EXPECT_EQ(stored.animationSpeed, 2);
    EXPECT_FLOAT_EQ(stored.textScale, 1.15f);
    EXPECT_FALSE(w->Files()->Exists("soundData.json")) << "the sound file keeps its own format";

    // The speed stands at 2x here, so two taps pass through 3x and end at 1x.
    Tap(w, "Panel/RowSpeed/ButtonSpeed");
    Tap(w, "Panel/RowSpeed/ButtonSpeed");
    EXPECT_FLOAT_EQ(w->GetTime().timeScale, 1) << "3x wraps round to 1x";
    // Creating a folder that already exists is no error, so repeated runs pass. The picture is
    // drawn before the popup is closed.
    std::filesystem::create_directories(GV_E2E_DIR);
    EXPECT_TRUE(SdlRenderer::RenderToPng(w.world(), GV_E2E_DIR "/settings.png"));
    Tap(w, "Panel/ButtonClose");
    w.Frames(1);
    EXPECT_EQ(w->FindObjectOfType<SettingsScreen>(), nullptr);
    GameSettings::Current() = {};  // later tests draw at the default size
}

// The two sound switches sit beside their volumes and the two agree: a switch turned off
// shows its volume as off, and raising the volume turns the switch back on.
TEST(SettingsScreen, TheSoundSwitchesSitBesideTheirVolumesAndAgree) {
    test::TestWorld w(7, test::GameLibrary());
    // The stored switches are loaded before the SoundManager that reports them is created.
    SoundDataManager::LoadSoundData();
    SoundManager& sound = w->CreateObject("SoundManager").AddComponent<SoundManager>();
    ASSERT_NE(SettingsScreen::Open(w.world()), nullptr);
    w.Frames(1);
    GameObject& popup = w->FindObjectOfType<SettingsScreen>()->Owner();
    // Reads the value shown in a row of this first popup. It must not be used once that popup is
    // closed below, where "again" takes over.
    auto value = [&](const char* row) {
        return popup.Find(std::string("Panel/") + row + "/TextValue")->GetComponent<Text>()->text;
    };

    // Each switch acts on its own row: with the music off, the effects still report on and still
    // show 100%.
    Tap(w, "Panel/RowMusic/ToggleBGM");
    EXPECT_FALSE(sound.IsBGMOn());
    EXPECT_TRUE(sound.IsSoundOn());
    EXPECT_EQ(value("RowMusic"), "OFF");
    EXPECT_EQ(value("RowEffects"), "100%");
    Tap(w, "Panel/RowEffects/ToggleSE");
    EXPECT_FALSE(sound.IsSoundOn());
    EXPECT_EQ(value("RowEffects"), "OFF");
    // Compares the whole text, so the order of the keys and the spacing count too.
    EXPECT_EQ(w->Files()->Read("soundData.json"), R"({"IsBGMOn":false,"IsSoundOn":false})");

    // A popup opened later shows the switches as they are.
    Tap(w, "Panel/ButtonClose");
    ASSERT_NE(SettingsScreen::Open(w.world()), nullptr);
    w.Frames(1);
    GameObject& again = w->FindObjectOfType<SettingsScreen>()->Owner();
    EXPECT_FALSE(again.Find("Panel/RowMusic/ToggleBGM")->GetComponent<Toggle>()->IsOn());

    // The volume is already at 100%, so it goes down first to leave room for a real raise. The
    // step up brings it back to 100% and turns the switch on.
    Tap(w, "Panel/RowMusic/ButtonDown");
    Tap(w, "Panel/RowMusic/ButtonUp");
    EXPECT_TRUE(sound.IsBGMOn());
    EXPECT_TRUE(again.Find("Panel/RowMusic/ToggleBGM")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(again.Find("Panel/RowMusic/TextValue")->GetComponent<Text>()->text, "100%");
    EXPECT_FALSE(sound.IsSoundOn()) << "only the raised volume's switch comes on";
    GameSettings::Current() = {};
}

TEST(SettingsScreen, BrokenOrOutOfRangeFilesGiveSafeSettings) {
    struct Case {
        const char* file;
        float music;
        int speed;
        // Whether the read must log a line naming the settings file: yes for text that does not
        // parse or a value of the wrong type, no for a number out of range or a missing one.
        bool warns;
    };
    // Each value falls back on its own: a volume of "loud" gives 1 while the speed 2 beside it is
    // kept. Numbers out of range go to the nearest limit, 7 to 1 and 9 to 3, and a missing speed
    // gives 1.
    const Case cases[] = {
        {"not json", 1, 1, true},
        {R"({"musicVolume": "loud", "animationSpeed": 2})", 1, 2, true},
        {R"({"musicVolume": 7, "animationSpeed": 9})", 1, 3, false},
        {R"({"musicVolume": 0.3})", 0.3f, 1, false},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        ASSERT_TRUE(w->Files()->Write(GameSettings::kFile, c.file));
        // Created after the write and before the read, so it holds what the read logs.
        TestLogSink log;
        GameSettings s = GameSettings::Read(w->Files());
        EXPECT_FLOAT_EQ(s.musicVolume, c.music) << c.file;
        EXPECT_EQ(s.animationSpeed, c.speed) << c.file;
        EXPECT_EQ(log.Contains("settings.json"), c.warns) << c.file;
    }
}

TEST(SettingsScreen, WithoutATrackingSwitchTheRowIsHiddenAndTheBackKeyCloses) {
    test::TestWorld w(7, test::GameLibrary());
    SettingsScreen* screen = SettingsScreen::Open(w.world());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->Owner().Find("Panel/RowAds")->ActiveSelf());
    w.Frames(1);
    // No key-up is sent: the popup has to close on the press itself.
    w->PushInput({InputEvent::Kind::KeyDown, Key::Escape, 0, {}});
    w.Frames(2);
    EXPECT_EQ(w->FindObjectOfType<SettingsScreen>(), nullptr);
}

}  // namespace
}  // namespace gv
