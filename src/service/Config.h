#pragma once
// Config and Constants: the library's fixed values. GAME_ID comes from the service settings of
// the current World; -1 switches the whole library off.

#include <climits>
#include <string>

#include "service/ServiceSettings.h"

namespace gv::Orvane {

struct Config {
    static int GAME_ID() { return ServiceSettings::Current().gameId; }
    static inline const std::string VERSION = "v3.1.0";
    static constexpr int VALUE_TARGET_FRAME_RATE = 60;
    static constexpr int VALUE_DEFAULT_INTERSTITIAL_INTERVAL_SEC = 111;
    static bool didCrossPromotionIDSet() { return GAME_ID() != -1; }
};

struct Constants {
    static constexpr int VALUE_PREF_NULL = -1;
    static constexpr int VALUE_INT_NULL = INT_MIN;
};

}  // namespace gv::Orvane
