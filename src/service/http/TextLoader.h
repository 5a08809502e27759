#pragma once
// TextLoader: fetches the privacy policy for the region and the version the popup holds, and
// knows the two default policy texts.

#include <string>

#include "service/http/HttpsClient.h"

namespace gv::Orvane::View {
class PrivacyPopup;
}

namespace gv::Orvane::Http {

class TextLoader : public HttpsClient {
  public:
    std::function<void(bool)> onReceieveText;
    View::PrivacyPopup* privacyPopup = nullptr;
    std::string orvaneDescription =
        "Privacy Policy\\n\\nWe collect an install identifier and, when you allow it, the "
        "advertising identifier of this device to show you our other games and to measure "
        "advertisements. You can change this at any time in the system's ads settings.";
    std::string quorrelDescription = orvaneDescription;

    void Load(const Fields& f) override;
    void request(std::function<void(bool)> callback);
    std::string readDeafultDescription() const;
    static std::string PolicyUrl(int version);

    void onGETResponseSuccess(const Json& json) override;
    void onGETResponseFail() override;
};

}  // namespace gv::Orvane::Http
