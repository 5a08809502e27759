#pragma once
// Doubles for the service client's ports: a scripted HTTP port that answers by address on the
// next step, a fixed locale, a recording platform bridge, and a World set up with them.

#include <map>
#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/png/PngCodec.h"
#include "service/PlatformBridge.h"
#include "service/ServiceSettings.h"
#include "service/Util.h"
#include "service/http/HttpPort.h"
#include "support/TestWorld.h"

namespace gv::test {

class FakeHttp : public IHttp {
  public:
    // The answer for an address; unknown addresses get a 404.
    void Answer(const std::string& url, std::string status, std::string body) {
        answers[url] = HttpResponse{"", {{"STATUS", std::move(status)}}, std::move(body)};
    }
    void Fail(const std::string& url, std::string error) {
        answers[url] = HttpResponse{std::move(error), {}, {}};
    }
    // Requests whose address starts with this prefix never finish.
    void Hang(const std::string& prefix) { hanging.push_back(prefix); }
    void Release() { hanging.clear(); }

    uint64_t Start(const std::string& url) override {
        requested.push_back(url);
        pending[++next] = url;
        return next;
    }
    std::optional<HttpResponse> Take(uint64_t id) override {
        auto it = finished.find(id);
        if (it == finished.end()) return std::nullopt;
        HttpResponse r = it->second;
        finished.erase(it);
        return r;
    }
    void Cancel(uint64_t id) override {
        cancelled += pending.count(id) ? 1 : 0;
        pending.erase(id);
        finished.erase(id);
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& u : requested) n += u.rfind(prefix, 0) == 0;
        return n;
    }

    std::vector<std::string> requested;
    int cancelled = 0;

  protected:
    void Step() override {
        for (auto it = pending.begin(); it != pending.end();) {
            bool hang = false;
            for (auto& h : hanging) hang |= it->second.rfind(h, 0) == 0;
            if (hang) {
                ++it;
                continue;
            }
            auto a = answers.find(it->second);
            finished[it->first] =
                a != answers.end() ? a->second
                                   : HttpResponse{"", {{"STATUS", "HTTP/1.1 404 Not Found"}}, "{}"};
            it = pending.erase(it);
        }
    }

  private:
    std::map<std::string, HttpResponse> answers;
    std::vector<std::string> hanging;
    std::map<uint64_t, std::string> pending;
    std::map<uint64_t, HttpResponse> finished;
    uint64_t next = 0;
};

class FixedLocale : public ILocale {
  public:
    explicit FixedLocale(std::string name) : name(std::move(name)) {}
    std::string LocaleName() const override { return name; }
    std::string name;
};

class RecordingBridge : public IPlatformBridge {
  public:
    AdvertisingIdAnswer answer{true, "38400000-8cf0-11bd-b23e-10b96e40000d", true};
    std::vector<std::string> opened;
    int settingsOpened = 0;
    AdvertisingIdAnswer QueryAdvertisingId() override { return answer; }
    bool OpenUri(const std::string& uri) override {
        opened.push_back(uri);
        return true;
    }
    bool OpenAdsPrivacySettings() override {
        ++settingsOpened;
        return true;
    }
};

inline const std::string kHost = "https://svc.test";

// A test World with the doubles installed and the service settings pointed at kHost.
struct ServiceWorld {
    TestWorld tw;
    FakeHttp* http;
    FixedLocale* locale;
    RecordingBridge* bridge;

    explicit ServiceWorld(const std::string& localeName = "en_US.UTF-8") {
        http = &static_cast<FakeHttp&>(tw->SetPort<IHttp>(std::make_unique<FakeHttp>()));
        locale = &static_cast<FixedLocale&>(
            tw->SetPort<ILocale>(std::make_unique<FixedLocale>(localeName)));
        bridge = &static_cast<RecordingBridge&>(
            tw->SetPort<IPlatformBridge>(std::make_unique<RecordingBridge>()));
        tw->SetPort<IImageCodec>(std::make_unique<PngCodec>());
        ServiceSettings& s = ServiceSettings::Current();
        s = ServiceSettings{};
        s.baseUrl = kHost;
        s.gameId = 17;
    }
    World& world() { return tw.world(); }
    IPrefs& prefs() { return *tw->Prefs(); }
};

// Answers the access request of the stored UUID "u-1" with this body (and stores the UUID).
inline std::string StoreUuidAndAccessUrl(ServiceWorld& sw) {
    sw.prefs().SetString("orvaneUUID", "u-1");
    return kHost + "/v3/l/17/u-1/a";
}

// A small PNG of the given size.
inline std::string TinyPng(int w = 2, int h = 2) {
    Texture t;
    t.width = w;
    t.height = h;
    t.rgba.assign(static_cast<size_t>(w * h * 4), 200);
    return *PngCodec().EncodePng(t);
}

}  // namespace gv::test
