/*
 * Shows a randomly picked badge and opens its store page on a click. OnEnable starts Refresh,
 * which waits for the pool, picks an entry and takes its picture from the cache or requests a
 * download; both routes end in OnPicture. pickedBadge links these steps: Refresh sets it, and the
 * picture and click handlers read it later. BadgePoolCacher saves the pool so that a later run can
 * pick without an answer from the service.
 */
#include "service/badge/Badge.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "service/Logger.h"
#include "service/Util.h"
#include "service/event/InHouseTracker.h"
#include "service/http/TextureLoader.h"
#include "service/tween/OrvaneTween.h"

namespace gv::Orvane::Badge {

// A shorter pool does not erase the older, higher entries. After saving three badges and then two,
// the "_2" keys remain, but the stored length of 2 keeps load from reaching them.
void BadgePoolCacher::save(const std::vector<BadgeData>& pool) {
    IPrefs* prefs = World::Current().Prefs();
    if (!prefs) return;
    prefs->SetInt(PREF_POOL_LENGTH, static_cast<int>(pool.size()));
    for (size_t i = 0; i < pool.size(); ++i) {
        std::string suffix = "_" + std::to_string(i);
        prefs->SetInt(PREF_BADGE_GAME_ID + suffix, pool[i].gameId);
        prefs->SetString(PREF_BADGE_ICON_URL + suffix, pool[i].iconUrl);
        prefs->SetString(PREF_BADGE_STORE_URL + suffix, pool[i].storeUrl);
    }
    prefs->Save();
}

std::vector<BadgeData> BadgePoolCacher::load() {
    std::vector<BadgeData> pool;
    IPrefs* prefs = World::Current().Prefs();
    if (!prefs) return pool;
    int length = prefs->GetInt(PREF_POOL_LENGTH, 0);
    for (int i = 0; i < length; ++i) {
        std::string suffix = "_" + std::to_string(i);
        // A gap ends the list; the entries read before it are still returned.
        if (!prefs->HasKey(PREF_BADGE_ICON_URL + suffix)) break;
        pool.push_back({prefs->GetInt(PREF_BADGE_GAME_ID + suffix),
                        prefs->GetString(PREF_BADGE_ICON_URL + suffix),
                        prefs->GetString(PREF_BADGE_STORE_URL + suffix)});
    }
    return pool;
}

void Badge::Load(const Fields& f) {
    f.Read("refreshOnEnable", refreshOnEnable);
}

void Badge::Awake() {
    if (!targetRenderer) targetRenderer = GetComponent<RawImage>();
    if (!imageTool) imageTool = std::make_unique<ImageTool>();
    if (!showTween) showTween = GetComponent<Tween::ColorTween>();
    if (!clickTracker) clickTracker = GetComponent<Event::ClickTracker>();
    // Guarantees a tracker, which onClick relies on without a check.
    if (!clickTracker) clickTracker = &Owner().AddComponent<Event::ClickTracker>();
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener([this] { onClick(); });
}

void Badge::OnEnable() {
    if (refreshOnEnable) StartSequence(Refresh());
}

void Badge::OnDisable() {
    if (showTween) showTween->resetToBegining();
}

Sequence Badge::Refresh() {
    // Counts the first wait below, so an empty pool is given 20 frames in all: one before the loop
    // and 19 inside it.
    int r = 1;
    co_await NextFrame();
    while (PromotionData::badgePool().empty() && r < VALUE_MAX_LOAD_TEXTURE_RETRY) {
        ++r;
        co_await NextFrame();
    }
    // Taken by reference, so a pool loaded from the preferences also becomes the shared pool in
    // PromotionData.
    std::vector<BadgeData>& pool = PromotionData::badgePool();
    if (pool.empty()) pool = BadgePoolCacher::load();
    // Neither source has a badge, so the whole object is switched off instead of showing an empty
    // picture.
    if (pool.empty()) {
        Owner().SetActive(false);
        co_return;
    }
    int index = GetWorld().CosmeticRandom().Range(0, static_cast<int>(pool.size()));
    // Copied, so the picture and the click still belong to the same badge if the pool changes
    // during a download.
    pickedBadge = pool[static_cast<size_t>(index)];
    std::string name = ImageTool::CacheNameOf(pickedBadge.iconUrl);
    brokenCache = false;
    if (imageTool->isCacheExist(name)) {
        if (std::shared_ptr<Texture> cached = imageTool->loadTextureFromCache(name)) {
            OnPicture(cached, true);
            co_return;
        }
        // The file exists but gave no picture. brokenCache lets OnPicture overwrite it after the
        // download; otherwise the existing file would block the save and fail again next time.
        Logger::error("Load badge cache texture from local is FAIL. Try to download via https : " +
                      pickedBadge.iconUrl);
        brokenCache = true;
    }
    sendTextureRequestAsync(pickedBadge.iconUrl);
}

void Badge::onTextureResponseSuccess(std::shared_ptr<Texture> texture) {
    OnPicture(texture, false);
}

// Common end of the cache and download routes. The picture is written to disk when its name is
// cacheable and there is no file yet, or the file proved broken.
void Badge::OnPicture(const std::shared_ptr<Texture>& texture, bool fromCache) {
    Http::ShowTexture(targetRenderer, texture);
    if (targetRenderer) targetRenderer->color = Color::White();
    if (showTween) showTween->play();
    std::string name = ImageTool::CacheNameOf(pickedBadge.iconUrl);
    if (ImageTool::IsCacheableName(name) && (brokenCache || !imageTool->isCacheExist(name)))
        imageTool->saveTexture(name, *texture);
    if (!isLocalCache) BadgePoolCacher::save(PromotionData::badgePool());
    if (onTextureResponse) onTextureResponse(true);
    // Set after the save above, so the first picture from the cache still stores the pool; later
    // ones on this badge do not.
    if (fromCache) isLocalCache = true;
}

void Badge::onClick() {
    Util::goMarket(pickedBadge.storeUrl);
    clickTracker->trigger(PromotionType::BADGE, pickedBadge.gameId);
}

GV_REGISTER_COMPONENT(Badge);

}  // namespace gv::Orvane::Badge
