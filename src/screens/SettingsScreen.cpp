/*
 * Runs the settings popup from one GameSettings copy that is read from file in Awake. Button
 * handlers change that copy and pass it to Store, which applies it to the World and writes it
 * back. Update redraws the labels and switches from the copy and the SoundManager, so handlers
 * never touch a label themselves. The ads switch is the exception: its state lives in the platform
 * bridge and is not part of the stored settings.
 */
#include "screens/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"
#include "screens/CurrencyCounters.h"
#include "service/PlatformBridge.h"

namespace gv {

GV_REGISTER_COMPONENT(SettingsScreen);
GV_REGISTER_COMPONENT(SettingsButton);

namespace {

// Sets the state without notifying, since Update calls this repeatedly and a redraw must not count
// as the player flipping the switch.
void ShowSwitch(Toggle* toggle, bool on) {
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(on);
    if (auto* image = toggle->GetComponent<Image>()) image->sprite = on ? "ui/ToggleOn" : "ui/ToggleOff";
}

constexpr float kTextSizes[] = {0.85f, 1.0f, 1.15f, 1.3f};

// Rounds instead of truncating, so a float that lands just under 70 still reads "70%".
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

Text* TextAt(GameObject& root, const char* path) {
    GameObject* o = root.Find(path);
    return o ? o->GetComponent<Text>() : nullptr;
}

}  // namespace

SettingsScreen* SettingsScreen::Open(World& world) {
    // An open popup is reused, so repeated presses do not stack copies.
    if (SettingsScreen* open = world.FindObjectOfType<SettingsScreen>()) return open;
    GameObject* popup = world.GetResources().Instantiate(kTemplate);
    return popup ? popup->GetComponent<SettingsScreen>() : nullptr;
}

// A button missing from the template costs only its own action: a warning is logged and the
// remaining bindings go ahead.
void SettingsScreen::Bind(const char* path, std::function<void()> action) {
    GameObject* o = Owner().Find(path);
    Button* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Warning(std::string("The settings popup has no button ") + path);
        return;
    }
    button->onClick.AddListener(std::move(action));
}

void SettingsScreen::Awake() {
    settings = GameSettings::Read(GetWorld().Files());
    GameObject& self = Owner();
    textMusic = TextAt(self, "Panel/RowMusic/TextValue");
    textEffects = TextAt(self, "Panel/RowEffects/TextValue");
    textSpeed = TextAt(self, "Panel/RowSpeed/ButtonSpeed/Text");
    textSize = TextAt(self, "Panel/RowTextSize/ButtonTextSize/Text");
    Bind("Panel/RowMusic/ButtonDown", [this] { ChangeMusic(-1); });
    Bind("Panel/RowMusic/ButtonUp", [this] { ChangeMusic(1); });
    Bind("Panel/RowEffects/ButtonDown", [this] { ChangeEffects(-1); });
    Bind("Panel/RowEffects/ButtonUp", [this] { ChangeEffects(1); });
    Bind("Panel/RowSpeed/ButtonSpeed", [this] { NextAnimationSpeed(); });
    Bind("Panel/RowTextSize/ButtonTextSize", [this] { NextTextSize(); });
    Bind("Panel/ButtonClose", [this] { Close(); });
    if (GameObject* row = self.Find("Panel/RowAds")) {
        IPlatformBridge* bridge = GetWorld().Port<IPlatformBridge>();
        toggleAds = row->Find("ToggleAds") ? row->Find("ToggleAds")->GetComponent<Toggle>() : nullptr;
        if (!bridge || !toggleAds) {
            row->SetActive(false);  // nothing the game can switch here
        } else {
            // The starting state comes from the platform and is set without notifying, so opening
            // the popup does not send a change back to the bridge.
            toggleAds->SetIsOnWithoutNotify(bridge->QueryAdvertisingId().isTrackingEnabled);
            toggleAds->onValueChanged.AddListener([this](bool on) { SetAdsPersonalised(on); });
        }
    }
}

void SettingsScreen::Update() {
    // A switch turned off shows its volume as off, whatever the level kept for it.
    SoundManager* sound = SoundManager::Instance();
    // Without a SoundManager both switches count as on, and the stored volumes are shown.
    bool musicOn = !sound || sound->IsBGMOn(), effectsOn = !sound || sound->IsSoundOn();
    if (textMusic) textMusic->text = musicOn ? Percent(settings.musicVolume) : "OFF";
    if (textEffects) textEffects->text = effectsOn ? Percent(settings.effectsVolume) : "OFF";
    if (auto* options = Owner().GetComponentInChildren<OptionController>()) {
        ShowSwitch(options->ToggleBGM, musicOn);
        ShowSwitch(options->ToggleSE, effectsOn);
    }
    if (textSpeed) textSpeed->text = std::to_string(settings.animationSpeed) + "x";
    if (textSize) textSize->text = Percent(settings.textScale);
    if (toggleAds) {
        if (auto* image = toggleAds->GetComponent<Image>())
            image->sprite = toggleAds->IsOn() ? "ui/ToggleOn" : "ui/ToggleOff";
    }
}

namespace {
// Works in whole tenths so repeated steps do not gather float error, then clamps to 0..1. For
// example, 0.7 with -1 becomes round(6) / 10 = 0.6, an off-step 0.74 with +1 becomes round(8.4) /
// 10 = 0.8, and 1.0 with +1 stays 1.0.
float Step(float v, int tenths) {
    return std::clamp(std::round(v * 10 + static_cast<float>(tenths)) / 10, 0.0f, 1.0f);
}
}  // namespace

// Raising a volume means the player wants to hear it: a switched-off sound comes back on.
void SettingsScreen::ChangeMusic(int tenths) {
    settings.musicVolume = Step(settings.musicVolume, tenths);
    // Only a step up switches the music on; lowering the volume leaves the switch as it is.
    if (SoundManager* sound = SoundManager::Instance(); sound && tenths > 0 && !sound->IsBGMOn())
        sound->SetIsBGMOn(true);
    Store();
}

void SettingsScreen::ChangeEffects(int tenths) {
    settings.effectsVolume = Step(settings.effectsVolume, tenths);
    if (SoundManager* sound = SoundManager::Instance(); sound && tenths > 0 && !sound->IsSoundOn())
        sound->SetIsSoundOn(true);
    Store();
}

void SettingsScreen::NextAnimationSpeed() {
    // Cycles 1, 2, 3 and back: 2 % 3 + 1 = 3, then 3 % 3 + 1 = 1.
    settings.animationSpeed = settings.animationSpeed % 3 + 1;
    Store();
}

void SettingsScreen::NextTextSize() {
    // Finds the current scale in the list with a small tolerance, because floats may not compare
    // equal, and takes the following entry. From 1.3 at index 3, (3 + 1) % 4 wraps to 0.85; a
    // scale matching no entry also goes to 0.85.
    size_t next = 0;
    for (size_t i = 0; i < std::size(kTextSizes); ++i)
        if (std::fabs(kTextSizes[i] - settings.textScale) < 0.01f) next = (i + 1) % std::size(kTextSizes);
    settings.textScale = kTextSizes[next];
    Store();
}

void SettingsScreen::SetAdsPersonalised(bool on) {
    IPlatformBridge* bridge = GetWorld().Port<IPlatformBridge>();
    bool changed = bridge && bridge->SetTrackingEnabled(on);
    // When the bridge is absent or refuses the change, the switch goes back to its former state,
    // without notifying so that this handler is not entered again.
    if (!changed && toggleAds) toggleAds->SetIsOnWithoutNotify(!on);
}

void SettingsScreen::Store() {
    // Applying comes first, so a failed write still leaves the change in effect for now and only
    // logs an error.
    settings.Apply(GetWorld());
    if (!settings.Write(GetWorld().Files())) Log::Error(std::string("Could not save ") + GameSettings::kFile);
}

void SettingsScreen::Close() {
    GetWorld().Destroy(&Owner());  // the popup's canvas
}

void SettingsButton::Awake() {
    if (Button* button = GetComponent<Button>())
        button->onClick.AddListener([this] { SettingsScreen::Open(GetWorld()); });
}

}  // namespace gv
