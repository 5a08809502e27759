#pragma once
// CardStatusIcon: one small status icon on a card face. It fades in by itself before its first
// frame and, when switched off, fades out and removes itself. Fades step per frame, not per second.

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace gv {

class Image;

class CardStatusIcon : public Component {
  public:
    Image* image = nullptr;

    void Awake() override;
    void Start() override { ShowIcon(); }
    // Starts the fade-in ("EnumShowIcon").
    void ShowIcon();
    // Starts the fade-out ("EnumOffIcon") from the current opacity; the icon then removes itself.
    void OffIcon();
    bool IsOff() const { return off; }

  private:
    Sequence EnumShowIcon();
    Sequence EnumOffIcon();
    SequenceHandle showing;
    SequenceHandle hiding;
    bool off = false;
};

}  // namespace gv
