#pragma once
// Button: runs its click handlers when pressed while interactable and active. Input and tests
// both press it through Click().

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gv {

class GameObject;

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    void Load(const Fields& f) override { f.Read("interactable", interactable); }
    // Presses the button; returns whether the handlers ran.
    bool Click() {
        if (!interactable || !IsActiveAndEnabled()) return false;
        onClick.Invoke();
        return true;
    }
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

// The first active button below root whose object has this name; with onlyInteractable, one
// that would also take a press.
Button* FindButton(const GameObject& root, const std::string& name, bool onlyInteractable = false);

// Toggle: an on/off switch that reports every change of its value.
class Toggle : public Component {
public:
    bool interactable = true;
    Event<bool> onValueChanged;

    void Load(const Fields& f) override {
        f.Read("isOn", isOn);
        f.Read("interactable", interactable);
    }
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) {
        if (value == isOn) return;
        isOn = value;
        onValueChanged.Invoke(isOn);
    }
    // Sets the value without telling the handlers (screens restoring saved state).
    void SetIsOnWithoutNotify(bool value) { isOn = value; }
    // The player's press: flips the value when interactable and active.
    bool Click() {
        if (!interactable || !IsActiveAndEnabled()) return false;
        SetIsOn(!isOn);
        return true;
    }
    void OnPointerClick(const PointerEvent&) override { Click(); }

private:
    bool isOn = false;
};

}  // namespace gv
