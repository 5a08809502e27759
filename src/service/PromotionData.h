#pragma once
// PromotionData: what the last access answer said (badge pool, promotion, extra data, forced
// update), kept per World. setData reads an answer; keys of the wrong type count as absent.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "service/Config.h"

namespace gv::Orvane {

enum class PromotionType { IMAGE = 0, SLIDE = 1, VIDEO = 2, PLAYABLE = 3, BADGE = 4 };
enum class Company { Orvane = 0, QUORREL = 1 };

struct BadgeData {
    int gameId = 0;
    std::string iconUrl;
    std::string storeUrl;
};

struct CrossPromotionData {
    int gameId = Constants::VALUE_INT_NULL;
    PromotionType type = PromotionType::IMAGE;
    std::vector<std::string> resourceUrl;
    std::string storeUrl;
    int rId = 0;
};

class PromotionData {
  public:
    static std::vector<BadgeData>& badgePool();
    static CrossPromotionData& crossPromotionData();
    static std::optional<nlohmann::json>& extraData();
    static std::optional<nlohmann::json>& forceUpdate();

    static void setData(const nlohmann::json& json);
};

}  // namespace gv::Orvane
