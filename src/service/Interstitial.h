#pragma once
// Interstitial: the pacer that allows an advertising interstitial at most once per interval
// (real seconds). The interval comes from the service and survives restarts.

#include <string>

#include "engine/Component.h"

namespace gv::Orvane {

class Interstitial : public Component {
  public:
    static constexpr int NOT_SHOW = -1;
    static constexpr int EVERYTIME = 0;
    static inline const std::string PREF_LAST_INTERVAL_FROM_SERVER = "orvaneLastInterval";

    int interval = 111;
    double lastShowTimeSec = 0;

    void Awake() override;
    int Interval() const { return interval; }
    // Values below -1 are logged and ignored; others are kept and stored.
    void SetInterval(int value);
    bool isShowable() const;
    bool isTimeToShow() const;
    void stampLastShowTime();

    // The pacer of the current promotion, or the one on the object named "Interstitial".
    static Interstitial* Find();

  private:
    double Now() const;
};

}  // namespace gv::Orvane
