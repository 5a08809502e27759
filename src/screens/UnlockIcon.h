#pragma once
// UnlockIcon: a new-item badge. Its switches say what it announces (new weapons, new robes, a
// new endless stage group); every frame it shows itself while one of those is unseen.

#include "engine/Component.h"

namespace gv {

class Image;

class UnlockIcon : public Component {
  public:
    bool IsWeaponUnlockIcon = false;
    bool IsRobeUnlockIcon = false;
    bool IsInfinityStageUnlockIcon = false;

    void Load(const Fields& fields) override;
    void Awake() override;
    void Update() override;
    // Whether the badge shows for the current record.
    bool ShouldShow() const;

    // The badge's news has been seen: clear the flag and save.
    void ResetWeaponIcon();
    void ResetRobeIcon();
    void ResetInfinityIcon();

  private:
    Image* image = nullptr;
};

}  // namespace gv
