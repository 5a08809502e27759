#pragma once
// ForceUpdate: the forced-update popup. Queued on the promotion data; it appears only when the
// service names the running version as one that must update.

#include <string>

#include "engine/Component.h"

namespace gv::Orvane {

namespace Tween {
class ColorTween;
class ScaleTween;
}  // namespace Tween

class ForceUpdate : public Component {
  public:
    Tween::ColorTween* showBackgroundColorTweener = nullptr;
    Tween::ScaleTween* showFrameScaleTweener = nullptr;
    std::string androidBundleIdentifier = "com.orvane.gloomvault";
    std::string appleStoreAppId;
    bool isForceUpdate = false;

    void Load(const Fields& f) override;
    void CheckForceUpdate(bool isSuccess);
    void OpenUpdateURL();
};

}  // namespace gv::Orvane
