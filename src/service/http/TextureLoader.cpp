/*
 * Puts a picture on its target from the cache or, failing that, by download. Both ways end in
 * Show, which displays the picture, saves a downloaded one when needed and reports success. A
 * failed download goes through the base class slot to the same callback.
 */
#include "service/http/TextureLoader.h"

#include "service/Logger.h"

namespace gv::Orvane::Http {

void ShowTexture(RawImage* target, std::shared_ptr<const Texture> texture) {
    if (!target) return;
    TextureStore& store = TextureStore::Current();
    // The target's previous texture leaves the store here, so a store entry made by this function
    // must not be shared with a second target.
    if (!target->texture.empty() && store.Find(target->texture)) store.Remove(target->texture);
    target->texture = store.Add(std::move(texture));
}

void TextureLoader::Awake() {
    if (!imageTool) imageTool = std::make_unique<ImageTool>();
    if (!targetRenderer) targetRenderer = GetComponent<RawImage>();
}

void TextureLoader::render(const std::string& address, std::function<void(bool)> onResponse) {
    // Repeated from Awake so that render also works before Awake has run.
    if (!imageTool) imageTool = std::make_unique<ImageTool>();
    imageUrl = address;
    // Set before the cache is tried: on a hit, Show calls it before render returns.
    onTextureResponse = std::move(onResponse);
    std::string name = ImageTool::CacheNameOf(imageUrl);
    brokenCache = false;
    if (imageTool->isCacheExist(name)) {
        if (std::shared_ptr<Texture> cached = imageTool->loadTextureFromCache(name)) {
            Show(cached, true);
            return;
        }
        Logger::error("Load Cache texture from local is FAIL. Try to download via https : " +
                      imageUrl);
        brokenCache = true;
    }
    sendTextureRequestAsync(imageUrl);
}

void TextureLoader::onTextureResponseSuccess(std::shared_ptr<Texture> texture) {
    Show(texture, false);
}

void TextureLoader::Show(const std::shared_ptr<Texture>& texture, bool fromCache) {
    ShowTexture(targetRenderer, texture);
    // The cache name is derived again from imageUrl, so that field must still name the picture
    // being shown.
    std::string name = ImageTool::CacheNameOf(imageUrl);
    // A cache file that would not load is replaced, or every run would download again.
    if (!fromCache && ImageTool::IsCacheableName(name) &&
        (brokenCache || !imageTool->isCacheExist(name)))
        imageTool->saveTexture(name, *texture);
    // Reached even without a target, where ShowTexture does nothing: success means the picture was
    // obtained.
    if (onTextureResponse) onTextureResponse(true);
}

}  // namespace gv::Orvane::Http
