/*
 * Turns the service's JSON answer into the promotion state of the current World. setData reads
 * each part on its own, so a missing or mistyped key does not stop the others. An absent promotion
 * resets the stored one, whereas an absent badge pool, extra data or forced update leaves the
 * former value in place. The accessors return references into the same Holder, so callers see and
 * can change the live state.
 */
#include "service/PromotionData.h"

#include <cmath>
#include <limits>

#include "engine/World.h"
#include "service/CrossPromotion.h"
#include "service/Interstitial.h"
#include "service/ServiceSettings.h"
#include "service/http/OrvaneHttpConfig.h"

namespace gv::Orvane {

using Http::OrvaneHttpConfig;
using nlohmann::json;

namespace {

struct Holder {
    std::vector<BadgeData> badgePool;
    CrossPromotionData promotion;
    std::optional<json> extraData;
    std::optional<json> forceUpdate;
};
Holder& State() {
    return World::Current().Service<Holder>();
}

// A parent that is not an object gives null just like a missing key, so callers need one test. The
// pointer leads into the given object and must not outlive it.
const json* Member(const json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A number truncated toward zero, kept inside the int range.
std::optional<int> IntOf(const json& object, const std::string& key) {
    const json* v = Member(object, key);
    if (!v || !v->is_number()) return std::nullopt;
    // 2.9 becomes 2 and -2.9 becomes -2. A value such as 3e9 is clamped to 2147483647 below, since
    // casting an out-of-range double to int is undefined.
    double d = std::trunc(v->get<double>());
    if (!std::isfinite(d)) return std::nullopt;
    d = std::fmax(d, static_cast<double>(std::numeric_limits<int>::min()));
    d = std::fmin(d, static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(d);
}

std::string TextOf(const json& object, const std::string& key) {
    const json* v = Member(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

}  // namespace

std::vector<BadgeData>& PromotionData::badgePool() {
    return State().badgePool;
}
CrossPromotionData& PromotionData::crossPromotionData() {
    return State().promotion;
}
std::optional<json>& PromotionData::extraData() {
    return State().extraData;
}
std::optional<json>& PromotionData::forceUpdate() {
    return State().forceUpdate;
}

void PromotionData::setData(const json& answer) {
    Holder& s = State();

    if (const json* pool = Member(answer, OrvaneHttpConfig::RES_PARAM_BADGE_POOL);
        pool && pool->is_array() && !pool->empty()) {
        // An empty array does not get here and so keeps the old badges, but a non-empty one
        // without a single object leaves the pool empty.
        s.badgePool.clear();
        for (const json& entry : *pool) {
            if (!entry.is_object()) continue;
            s.badgePool.push_back({IntOf(entry, OrvaneHttpConfig::RES_PARAM_GAME_ID).value_or(0),
                                   TextOf(entry, OrvaneHttpConfig::RES_PARAM_ICON_URL),
                                   TextOf(entry, OrvaneHttpConfig::RES_PARAM_STORE_URL)});
        }
    }

    // Cleared before reading, so neither the picture addresses nor the game id of an earlier
    // promotion can linger.
    s.promotion = CrossPromotionData{};
    if (const json* cp = Member(answer, OrvaneHttpConfig::RES_PARAM_CROSSPROMOTION_DATA);
        cp && cp->is_object()) {
        s.promotion.gameId =
            IntOf(*cp, OrvaneHttpConfig::RES_PARAM_GAME_ID).value_or(Constants::VALUE_INT_NULL);
        // Any text other than exactly "slide", a missing one included, gives IMAGE.
        s.promotion.type = TextOf(*cp, OrvaneHttpConfig::RES_PARAM_CROSSPROMOTION_TYPE) == "slide"
                               ? PromotionType::SLIDE
                               : PromotionType::IMAGE;
        if (const json* urls = Member(*cp, OrvaneHttpConfig::RES_PARAM_RESOURCE_URL);
            urls && urls->is_array())
            for (const json& u : *urls)
                if (u.is_string()) s.promotion.resourceUrl.push_back(u.get<std::string>());
        s.promotion.storeUrl = TextOf(*cp, OrvaneHttpConfig::RES_PARAM_STORE_URL);
        s.promotion.rId = IntOf(*cp, OrvaneHttpConfig::RES_PARAM_RID).value_or(0);
    }

    if (std::optional<int> interval =
            IntOf(answer, OrvaneHttpConfig::RES_PARAM_INTERSTITIAL_INTERVAL))
        if (Interstitial* pacer = Interstitial::Find()) pacer->SetInterval(*interval);

    if (const json* extra = Member(answer, OrvaneHttpConfig::RES_PARAM_EXTRA_DATA);
        extra && extra->is_object())
        s.extraData = *extra;

    if (const json* latest = Member(answer, OrvaneHttpConfig::RES_PARAM_FORCE_UPDATE_VERSION);
        latest && latest->is_string()) {
        std::string target = TextOf(answer, OrvaneHttpConfig::RES_PARAM_FORCE_TARGET_VERSION);
        // The versions are compared as text for equality: with target "1.2", an app at "1.2" is
        // flagged, while "1.2.0" and "1.1" are not. latestVer plays no part in the decision.
        s.forceUpdate = json{{"isUpdate", ServiceSettings::Current().appVersion == target},
                             {"targetVer", target},
                             {"latestVer", latest->get<std::string>()}};
    }
}

}  // namespace gv::Orvane
