#pragma once
// CardAnimationManager: the animation gate. Anything that animates opens a bracket when it
// starts and closes it when it ends; the gate is closed while the two counters differ. Input and
// the turn sequence wait for it. A watchdog forces the gate open after 1.5 s without any bracket
// activity, so a lost end signal never locks the game.

#include "engine/Component.h"

namespace gv {

class CardAnimationManager : public Component {
public:
    // The registered single instance of the current World (nullptr before one is created).
    static CardAnimationManager* Instance();

    int AnimationStarted = 0;
    int AnimationEnded = 0;

    void Awake() override;
    void Update() override;

    bool IsPlayingAnimation() const { return AnimationStarted != AnimationEnded; }
    // Opens one bracket.
    void IncreaseStart();
    // Closes one bracket.
    void IncreaseEnd();
    // Closes the gate for a fixed pause: a bracket now, its end after seconds.
    void SetDealy(float seconds);
    void Reset();
    // Opens the gate at once.
    void SetAnimationEnd();
    int GetAnimationStarted() const { return AnimationStarted; }
    int GetAnimationEnded() const { return AnimationEnded; }
    float IdleTime() const { return time; }

    static constexpr float kWatchdogSeconds = 1.5f;

private:
    float time = 0;
};

}  // namespace gv
