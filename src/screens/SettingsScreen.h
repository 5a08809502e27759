#pragma once
// SettingsScreen: the settings popup (template "Prefabs/UI/SettingsPopup"). Music and effects
// each with its switch (OptionController) and volume in steps of a tenth, the two agreeing: a
// switch turned off shows its volume as off, and raising a volume turns its switch on; animation speed 1x / 2x / 3x, UI text size, and the switch for
// personalised ads where the platform lets the game hold it (the desktop). Every change is
// applied at once and saved. SettingsButton opens it from any scene.

#include <functional>

#include "engine/Component.h"
#include "screens/GameSettings.h"

namespace gv {

class Button;
class Text;
class Toggle;

class SettingsScreen : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/SettingsPopup";

    // Opens the popup in the current scene, or returns the one already open.
    static SettingsScreen* Open(World& world);

    void Awake() override;
    void Update() override;

    void ChangeMusic(int tenths);
    void ChangeEffects(int tenths);
    void NextAnimationSpeed();
    void NextTextSize();
    void SetAdsPersonalised(bool on);
    void Close();

    const GameSettings& Settings() const { return settings; }

private:
    void Bind(const char* path, std::function<void()> action);
    void Store();

    GameSettings settings;
    Text* textMusic = nullptr;
    Text* textEffects = nullptr;
    Text* textSpeed = nullptr;
    Text* textSize = nullptr;
    Toggle* toggleAds = nullptr;
};

// A button that opens the settings popup.
class SettingsButton : public Component {
public:
    void Awake() override;
};

}  // namespace gv
