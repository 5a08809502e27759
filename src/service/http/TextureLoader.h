#pragma once
// TextureLoader: shows one picture on a raw picture, from the cache when it holds the file and
// downloaded (then cached) otherwise.

#include <string>

#include "engine/ui/Image.h"
#include "service/ImageTool.h"
#include "service/http/HttpsClient.h"

namespace gv::Orvane::Http {

class TextureLoader : public HttpsClient {
  public:
    RawImage* targetRenderer = nullptr;
    std::unique_ptr<ImageTool> imageTool;
    std::string imageUrl;

    void Awake() override;
    void render(const std::string& address, std::function<void(bool)> onResponse);
    void onTextureResponseSuccess(std::shared_ptr<Texture> texture) override;

  private:
    void Show(const std::shared_ptr<Texture>& texture, bool fromCache);
    bool brokenCache = false;
};

// Puts the picture on the raw picture (through the World's texture store).
void ShowTexture(RawImage* target, std::shared_ptr<const Texture> texture);

}  // namespace gv::Orvane::Http
