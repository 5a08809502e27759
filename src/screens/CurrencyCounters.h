#pragma once
// The small currency counters that sit on most screens, and the option toggles.

#include "engine/Component.h"

namespace gv {

class Text;
class Toggle;

// Shows one currency as plain decimal text: the saved total, or the current run's amount.
class CurrencyCounter : public Component {
public:
    bool IsManualRefresh = false;
    bool IsShowTempValue = false;

    void Load(const Fields& fields) override;
    void Awake() override;
    void Start() override { Refresh(); }
    void Update() override;
    void Refresh();

protected:
    virtual int SavedValue() const = 0;
    virtual int TempValue() const = 0;
    Text* text = nullptr;
};

class UIGold : public CurrencyCounter {
    int SavedValue() const override;
    int TempValue() const override;
};

class UIJewel : public CurrencyCounter {
    int SavedValue() const override;
    int TempValue() const override { return 0; }
};

class UIEnchant : public CurrencyCounter {
    int SavedValue() const override;
    int TempValue() const override;
};

// Redraws every counter of the scene once (after a purchase).
void RefreshCounters(World& world);

// The two sound switches of the option panel.
class OptionController : public Component {
public:
    Toggle* ToggleBGM = nullptr;
    Toggle* ToggleSE = nullptr;

    void Awake() override;
    void SetBGMOption(const Toggle& toggle);
    void SetSE(const Toggle& toggle);
};

}  // namespace gv
