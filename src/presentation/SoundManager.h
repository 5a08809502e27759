#pragma once
// SoundManager: plays the music and every sound effect through the audio port. Each effect is a
// named source (three of them hold variants, one picked at random per play) played as a
// one-shot by an operation named after it, also reachable by name from animation events. Two
// switches, effects and music, are kept in the sound settings file; the music can be dipped to
// 30 % and brought back by slow ramps. A persistent single instance.

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

// Every effect: its name and how many variants it has.
// clang-format off
#define GV_SOUND_EFFECTS(X)                                                                    \
    X(Click, 1) X(PaperShown, 3) X(Stamp, 1) X(Upgrade, 1) X(CardMix, 1) X(WeaponUpgrade, 1)   \
    X(WeaponShoot, 1) X(PlayerBodyAttack, 1) X(MonsterBodyAttack, 1) X(FireHit, 1)             \
    X(ElectricHit, 1) X(PoisionHit, 1) X(AlchemyHit, 1) X(WaterHit, 1) X(IceHit, 1)            \
    X(ForestActivate, 1) X(DarkActivate, 1) X(Drink, 1) X(HealTick, 1) X(PoisionTick, 1)       \
    X(FireTick, 1) X(EatGold, 1) X(EatJewel, 1) X(EatEnchant, 1) X(Mine, 1) X(StatUpgrade, 1)  \
    X(BreakBox, 1) X(FireTrap, 1) X(ThornTrap, 1) X(Explode, 1) X(MonsterDeath, 3)             \
    X(BossDeath, 1) X(PlayerDeath, 1) X(FateFail, 1) X(Rebirth, 1) X(GetRVReward, 1)           \
    X(PenWrite, 1) X(ResultElementCarve, 1) X(FatePopup, 1) X(PlayerAttacked, 4)
// clang-format on

namespace gv {

class IAudio;

class SoundManager : public Component {
public:
    static SoundManager* Instance();

    // The music clip and each source's clips, by source name ("SoundClick"); authored, with
    // defaults "SoundClick" and "SoundPaperShown/0" ... for the variants.
    std::string BGM = "BGM";
    std::map<std::string, std::vector<std::string>> Sources;

    SoundManager();
    void Load(const Fields& fields) override;
    void Awake() override;
    // Starts the music before the first frame.
    void Start() override;

    bool IsSoundOn() const { return isSoundOn; }
    bool IsBGMOn() const { return isBGMOn; }
    // Stores the switch in the sound settings, writes the file and sets the volumes.
    void SetIsSoundOn(bool value);
    void SetIsBGMOn(bool value);

    void PlayBGM();
    // Stops a running raise and lowers the music to 30 % over about 7 s.
    void LowerBGMVolume();
    // Stops a running lowering and raises the music back to full over about 6 s.
    void DefaultBGMVolume();
    float BGMVolume() const { return bgmVolume; }
    float EffectVolume() const { return effectVolume; }

#define GV_DECLARE_PLAY(name, variants) void PlaySound##name();
    GV_SOUND_EFFECTS(GV_DECLARE_PLAY)
#undef GV_DECLARE_PLAY

    // Plays the source once when effects are on (a random variant where it has several).
    void Play(const std::string& source);

private:
    Sequence EnumLowerBGM();
    Sequence EnumRaiseBGM();
    void ApplyMusicVolume();
    IAudio* Audio() const;

    bool isSoundOn = true;
    bool isBGMOn = true;
    float bgmVolume = 1;
    float effectVolume = 1;
    SequenceHandle lowering;
    SequenceHandle raising;
};

}  // namespace gv
