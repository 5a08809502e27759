#pragma once
// Badge: a small icon of another of the maker's games, picked at random from the badge pool
// (from the service, or from its own cache when the service was not reached) and opening that
// game's store page when tapped. BadgePoolCacher keeps the pool in the preference store.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "service/ImageTool.h"
#include "service/PromotionData.h"
#include "service/http/HttpsClient.h"

namespace gv::Orvane::Tween {
class ColorTween;
}
namespace gv::Orvane::Event {
class ClickTracker;
}

namespace gv::Orvane::Badge {

class BadgePoolCacher {
  public:
    static inline const std::string PREF_POOL_LENGTH = "orvaneBadgePoolLength";
    static inline const std::string PREF_BADGE_GAME_ID = "orvaneBadgeGameId";
    static inline const std::string PREF_BADGE_ICON_URL = "orvaneBadgeIconUrl";
    static inline const std::string PREF_BADGE_STORE_URL = "orvaneBadgeStoreUrl";

    // Entry i is kept under each key with "_" + i appended.
    static void save(const std::vector<BadgeData>& pool);
    static std::vector<BadgeData> load();
};

class Badge : public Http::HttpsClient {
  public:
    static constexpr int VALUE_MAX_LOAD_TEXTURE_RETRY = 20;

    bool refreshOnEnable = true;
    BadgeData pickedBadge;
    RawImage* targetRenderer = nullptr;
    std::unique_ptr<ImageTool> imageTool;
    Tween::ColorTween* showTween = nullptr;
    Event::ClickTracker* clickTracker = nullptr;
    bool isLocalCache = false;

    void Load(const Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void onClick();
    void onTextureResponseSuccess(std::shared_ptr<Texture> texture) override;

  private:
    Sequence Refresh();
    void OnPicture(const std::shared_ptr<Texture>& texture, bool fromCache);
    bool brokenCache = false;
};

}  // namespace gv::Orvane::Badge
