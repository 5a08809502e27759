// The game's own sounds under data/sounds: every effect the game plays exists, none clips or
// clicks, and the tune loops cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "presentation/synth/SoundBank.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Used both to render the bank and to turn sample counts into seconds, so the two have to stay the
// same.
constexpr int kRate = 44100;

// Rendered once, on first use, and shared read-only by the tests, since rendering every sound for
// each test would be slow.
const SoundBank& Bank() {
    static SoundBank bank = SoundBank::Load(*test::GameLibrary(), kRate);
    return bank;
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

double Seconds(const std::vector<float>& s) {
    return static_cast<double>(s.size()) / kRate;
}

// The table gives each effect's name and its number of variants. The variants are summed and
// compared with the size of the bank: 37 single effects and 3 + 3 + 4 variants make 47 entries. A
// new sound therefore needs its row here, and a removed one must lose it.
TEST(GameSounds, EveryEffectTheGamePlaysHasItsDefinitionAndVariants) {
    const std::pair<const char*, int> effects[] = {
        {"Click", 1},
        {"PaperShown", 3},
        {"Stamp", 1},
        {"Upgrade", 1},
        {"CardMix", 1},
        {"WeaponUpgrade", 1},
        {"WeaponShoot", 1},
        {"PlayerBodyAttack", 1},
        {"MonsterBodyAttack", 1},
        {"FireHit", 1},
        {"ElectricHit", 1},
        {"PoisionHit", 1},
        {"AlchemyHit", 1},
        {"WaterHit", 1},
        {"IceHit", 1},
        {"ForestActivate", 1},
        {"DarkActivate", 1},
        {"Drink", 1},
        {"HealTick", 1},
        {"PoisionTick", 1},
        {"FireTick", 1},
        {"EatGold", 1},
        {"EatJewel", 1},
        {"EatEnchant", 1},
        {"Mine", 1},
        {"StatUpgrade", 1},
        {"BreakBox", 1},
        {"FireTrap", 1},
        {"ThornTrap", 1},
        {"Explode", 1},
        {"MonsterDeath", 3},
        {"BossDeath", 1},
        {"PlayerDeath", 1},
        {"FateFail", 1},
        {"Rebirth", 1},
        {"GetRVReward", 1},
        {"PenWrite", 1},
        {"ResultElementCarve", 1},
        {"FatePopup", 1},
        {"PlayerAttacked", 4},
    };
    size_t files = 0;
    for (const auto& [name, variants] : effects) {
        EXPECT_EQ(Bank().Variants(name), variants) << name;
        files += static_cast<size_t>(variants);
    }
    EXPECT_EQ(Bank().Effects().size(), files) << "no definition the game never plays";
    ASSERT_NE(Bank().Music("BGM"), nullptr);
}

TEST(GameSounds, EffectsStayInBoundsAndStartAndEndInSilence) {
    // Each variant is an entry of its own here, so a single bad take is named in the message.
    for (const auto& [name, s] : Bank().Effects()) {
        EXPECT_LE(Peak(s), 1.0f) << name << " clips";
        EXPECT_GT(Peak(s), 0.2f) << name << " is barely audible";
        EXPECT_LT(std::fabs(s.front()), 0.01f) << name << " clicks at its start";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << name << " is cut off at its end";
        EXPECT_LE(Seconds(s), 2.5) << name << " is too long for an effect";
    }
}

TEST(GameSounds, LengthsFitWhatTheEffectsAreFor) {
    EXPECT_LE(Seconds(*Bank().Effect("Click")), 0.06) << "a button click is a tick";
    // The variants are stored with a suffix from _0 to _2. The boss is measured against the
    // longest of them, so lengthening any one monster death can break the check below.
    double longestDeath = 0;
    for (int i = 0; i < 3; ++i)
        longestDeath =
            std::max(longestDeath, Seconds(*Bank().Effect("MonsterDeath_" + std::to_string(i))));
    EXPECT_GT(Seconds(*Bank().Effect("BossDeath")), 2 * longestDeath);
    for (const char* tick : {"HealTick", "PoisionTick", "FireTick", "EatGold"})
        EXPECT_LE(Seconds(*Bank().Effect(tick)), 0.4) << tick << " repeats often; keep it short";
}

TEST(GameSounds, TheMusicLoopsForHalfAMinuteOrMoreAndJoinsWithoutAClick) {
    const std::vector<float>& s = *Bank().Music("BGM");
    EXPECT_GE(Seconds(s), 30.0);
    EXPECT_LE(Seconds(s), 60.0);
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.02f) << "the loop's end runs into its start";
    // And nowhere near the join does the wave jump more than it does inside the tune.
    float joinStep = std::fabs(s.front() - s.back());
    // Starts from the jump between the last sample and the first, then takes in the next 63 steps,
    // about 1.5 ms at this rate, so a click just after the join is caught too.
    for (size_t i = 1; i < 64; ++i) joinStep = std::max(joinStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LT(joinStep, 0.05f);
}

TEST(GameSounds, EverythingRendersTheSameAtEveryLoad) {
    // Compares a second render with the shared one sample by sample, without tolerance, so
    // unseeded noise or state left over from an earlier render would fail it.
    SoundBank again = SoundBank::Load(*test::GameLibrary(), kRate);
    EXPECT_EQ(again.Effects(), Bank().Effects());
    EXPECT_EQ(again.Tunes(), Bank().Tunes());
}

}  // namespace
}  // namespace gv
