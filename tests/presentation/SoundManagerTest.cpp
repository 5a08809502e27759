/*
 * Drives a SoundManager against an audio device that records what it is asked to play, and checks
 * the clips, the volumes and the saved switches. The music tests create the manager, run one frame
 * so that the tune is playing, then step through volume ramps at sixty frames a second. Results
 * are read both from the manager and from the device, because a switched-off tune must stay silent
 * at the device whatever a ramp is doing.
 */
#include <gtest/gtest.h>

#include <set>

#include "persistence/SaveDataManager.h"
#include "persistence/SoundDataManager.h"
#include "platform/headless/RecordingAudio.h"
#include "presentation/SoundManager.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// The manager is created on the first call of Sound(), so a test chooses what happens before it
// exists. The world holds the component and the fixture keeps only a plain pointer to it.
// GoogleTest builds a new fixture for each test, so no sound or file setting carries over.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManager& Sound() {
        if (!sound) sound = &w->CreateObject("SoundManager").AddComponent<SoundManager>();
        return *sound;
    }
    std::string SoundFile() { return w->Files()->Read(SoundDataManager::kFileName).value_or(""); }
    test::TestWorld w;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, EffectsPlayOnceEachAndOverlap) {
    Sound().PlaySoundStamp();
    Sound().PlaySoundStamp();
    Sound().PlaySoundEatGold();
    ASSERT_EQ(w.audio().Shots().size(), 3u);
    EXPECT_EQ(w.audio().Count("SoundStamp"), 2);
    EXPECT_EQ(w.audio().Shots()[2].clip, "SoundEatGold");
    EXPECT_EQ(w.audio().Shots()[2].volume, 1);
    // Animation events reach the effects by name.
    EXPECT_TRUE(Sound().CallMethod("PlaySoundFatePopup"));
    EXPECT_EQ(w.audio().Count("SoundFatePopup"), 1);
}

TEST_F(SoundManagerTest, EffectsWithVariantsPickOneAtRandom) {
    const std::pair<void (SoundManager::*)(), int> cases[] = {
        {&SoundManager::PlaySoundPaperShown, 3},
        {&SoundManager::PlaySoundMonsterDeath, 3},
        {&SoundManager::PlaySoundPlayerAttacked, 4}};
    for (const auto& [play, variants] : cases) {
        w.audio().Clear();
        // With an even pick among four clips, the chance that 100 plays miss one is about 4 *
        // 0.75^100, near 1e-12, so the random choice does not make the test flaky.
        for (int i = 0; i < 100; ++i) (Sound().*play)();
        std::set<std::string> heard;
        for (const auto& shot : w.audio().Shots()) heard.insert(shot.clip);
        EXPECT_EQ(heard.size(), static_cast<size_t>(variants)) << *heard.begin();
    }
}

TEST_F(SoundManagerTest, WithEffectsOffNothingPlaysAndTheFileSaysSo) {
    Sound().SetIsSoundOn(false);
    Sound().PlaySoundClick();
    Sound().PlaySoundPaperShown();
    EXPECT_TRUE(w.audio().Shots().empty());
    EXPECT_EQ(Sound().EffectVolume(), 0);
    // The whole text is compared, so the key names, their order and the untouched switch are all
    // fixed here.
    EXPECT_EQ(SoundFile(), R"({"IsBGMOn":true,"IsSoundOn":false})");
    Sound().SetIsSoundOn(true);
    Sound().PlaySoundClick();
    EXPECT_EQ(w.audio().Count("SoundClick"), 1);
}

TEST_F(SoundManagerTest, MusicStartsBeforeTheFirstFrameAndItsSwitchMutesIt) {
    Sound();
    w.Frames(1);
    EXPECT_EQ(w.audio().music, "BGM");
    EXPECT_EQ(w.audio().musicVolume, 1);
    Sound().SetIsBGMOn(false);
    EXPECT_EQ(w.audio().musicVolume, 0);
    EXPECT_EQ(SoundFile(), R"({"IsBGMOn":false,"IsSoundOn":true})");
    // Both ramps are requested while the music is off, and ten seconds outlast either one, so a
    // ramp that wrote its volume straight to the device would show.
    Sound().DefaultBGMVolume();
    Sound().LowerBGMVolume();
    w.Frames(600);
    EXPECT_EQ(w.audio().musicVolume, 0);
}

TEST_F(SoundManagerTest, TheDipLowersToThirtyPercentAndTheRaiseRestoresFull) {
    Sound();
    w.Frames(1);
    Sound().LowerBGMVolume();
    // The dip is still above its target after six seconds and exactly on it by eight, so the ramp
    // has to land on 0.3 and not merely come near.
    w.Frames(60 * 6);
    EXPECT_GT(Sound().BGMVolume(), 0.3f);
    w.Frames(60 * 2);
    EXPECT_FLOAT_EQ(Sound().BGMVolume(), 0.3f);
    EXPECT_FLOAT_EQ(w.audio().musicVolume, 0.3f);

    // The raise is quicker to check: below 0.9 after five seconds, full by seven.
    Sound().DefaultBGMVolume();
    w.Frames(60 * 5);
    EXPECT_LT(Sound().BGMVolume(), 0.9f);
    w.Frames(60 * 2);
    EXPECT_FLOAT_EQ(w.audio().musicVolume, 1.0f);
}

TEST_F(SoundManagerTest, RaisingDuringTheDipStopsTheDip) {
    Sound();
    w.Frames(1);
    Sound().LowerBGMVolume();
    w.Frames(60 * 2);
    float dipped = Sound().BGMVolume();
    EXPECT_LT(dipped, 0.85f);
    Sound().DefaultBGMVolume();
    // Two frames are enough to see the volume turn upwards; a dip still running would be pulling
    // against the raise.
    w.Frames(2);
    EXPECT_GT(Sound().BGMVolume(), dipped);
    w.Frames(60 * 10);
    EXPECT_FLOAT_EQ(Sound().BGMVolume(), 1.0f);
}

TEST_F(SoundManagerTest, TurningMusicOffDuringARampKeepsItSilent) {
    Sound();
    w.Frames(1);
    Sound().LowerBGMVolume();
    w.Frames(30);
    Sound().SetIsBGMOn(false);
    w.Frames(60 * 10);
    EXPECT_EQ(w.audio().musicVolume, 0);
}

TEST_F(SoundManagerTest, TheGameRecordLoadSetsTheSwitchesFromTheFile) {
    Sound();
    // Written after the manager exists, so the switches can only change through LoadGameData and
    // not through the manager's own start.
    w->Files()->Write(SoundDataManager::kFileName, R"({"IsBGMOn":false,"IsSoundOn":false})");
    SaveDataManager::LoadGameData();
    EXPECT_FALSE(Sound().IsSoundOn());
    EXPECT_FALSE(Sound().IsBGMOn());
    Sound().PlaySoundClick();
    EXPECT_TRUE(w.audio().Shots().empty());
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItsOwnObject) {
    SoundManager& first = Sound();
    w->CreateObject("SoundManager2").AddComponent<SoundManager>();
    w.Frames(1);
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_EQ(w->Find("SoundManager2"), nullptr);
    // One start in all: the second manager went without restarting the tune.
    EXPECT_EQ(w.audio().musicStarts, 1);
}

}  // namespace
}  // namespace gv
