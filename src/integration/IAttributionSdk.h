#pragma once
// IAttributionSdk: the install-attribution library as the game uses it: configure, start, and
// track named events with text values.

#include <map>
#include <string>

namespace gv {

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetDevKey(const std::string& key) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    virtual void Start(const std::string& devKey, const std::string& callbackObject) = 0;
    virtual void TrackRichEvent(const std::string& eventName,
                                const std::map<std::string, std::string>& values) = 0;
};

}  // namespace gv
