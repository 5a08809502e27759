#pragma once
// ScreenHooks: the calls screens make into subsystems that sit above or beside them (the game
// session, the advertising manager, the platform bridge). Each World has one set; the program
// binds them when it builds the World. Unbound, they do the harmless thing: rewarded videos are
// granted at once, no interstitial is shown, and session calls do nothing, so a screen works on
// its own (menus, tests).

#include <functional>
#include <string>

namespace gv {

class GameObject;
class World;

struct ScreenHooks {
    // The in-game tutorial's NextStep(step).
    std::function<void(int)> tutorialNextStep = [](int) {};
    // The game session's Revive() and GameOver().
    std::function<void()> sessionRevive = [] {};
    std::function<void()> sessionGameOver = [] {};
    // The advertising manager.
    std::function<void()> showInterstitial = [] {};
    std::function<void(GameObject*, std::function<void()>)> showRewardedVideo =
        [](GameObject*, std::function<void()> reward) {
            if (reward) reward();
        };
    std::function<void()> showRewardedVideoUnit = [] {};
    std::function<void()> loadAds = [] {};
    std::function<void()> requestInterstitial = [] {};
    std::function<void()> requestRewardedVideo = [] {};
    // The shop's jewel purchase with its collect effect from a point of the screen.
    std::function<void(int, GameObject*)> buyCash;
    // Opens a web or store address with the platform.
    std::function<void(const std::string&)> openUrl = [](const std::string&) {};

    // The hooks of the World (one set per World).
    static ScreenHooks& Get(World& world);
};

}  // namespace gv
