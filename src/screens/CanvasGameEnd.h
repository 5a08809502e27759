#pragma once
// CanvasGameEnd: one end panel of a stage (clear, game over, revive). The game session fills its
// texts and wires its buttons; the panel plays its animation's sounds, swaps the main button's
// text for a home picture on exits, and greys out the video button once it may not be used.

#include "engine/Component.h"
#include "engine/Vector.h"

namespace gv {

class Button;
class Image;
class Text;

class CanvasGameEnd : public Component {
public:
    static constexpr Color kDisabledButton{0.3584906f, 0.3584906f, 0.3584906f, 1};
    static constexpr Color kDisabledContent{0.4352941f, 0.4352941f, 0.4352941f, 1};

    Text* TextTurnCount = nullptr;
    Text* TextKill = nullptr;
    Text* TextReward = nullptr;
    Text* TextReward2 = nullptr;
    Text* TextReward3 = nullptr;
    Text* TextRVRewardEffect = nullptr;
    Text* TextButton = nullptr;
    Text* LabelGetFree = nullptr;
    Button* ButtonWatchRV = nullptr;
    Button* ButtonNext = nullptr;
    Image* ImageHome = nullptr;
    Image* video = nullptr;
    Image* coin = nullptr;
    bool IsPlaySoundStamp = false;
    bool IsPlaySoundPenWrite = false;
    bool IsPlaySoundResultElementCarve = false;

    // Whether the player sees this panel now: its popup's panel (or the panel itself, when it
    // has no popup) is up. False for none.
    static bool Shown(const CanvasGameEnd* panel);

    void Load(const Fields& fields) override;
    // Finds the named children ("TextTurnCount", "ButtonNext", ...) anywhere below the panel.
    void Awake() override;

    void PlaySoundStamp();
    void PlaySoundPenWrite();
    void PlaySoundResultElementCarve();
    void EnableExitImage();
    void DisableExitImage();
    void SetWatchRVButtoonDisabled();
};

// CanvasNoRV: a notice panel ("no video right now") that outlives scene changes.
class CanvasNoRV : public Component {
public:
    void Awake() override;
    void EnableCanvas();
    void DisableCanvas();
};

}  // namespace gv
