// The client library against the reference service over real HTTPS, with certificate checks on:
// a first run, a second run on the same data, and the failures a player meets.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "integration/ServiceHarness.h"
#include "platform/curl/CurlHttp.h"
#include "service/CrossPromotion.h"
#include "service/ForceUpdate.h"
#include "service/ImageTool.h"
#include "service/OrvaneLibrary.h"
#include "service/SessionLifeCycle.h"
#include "service/http/AndroidReferrerRequester.h"
#include "service/http/UUIDLoader.h"
#include "service/view/PrivacyPopup.h"

namespace gv::test {
namespace {

using namespace gv::Orvane;
using nlohmann::json;

// The expected values in the tests below come from here: gameId 12 and rid 7 of the cp entry
// return as "/e/i/12" with "rid=7", and interstitialInterval 30 as the stored preference
// "orvaneLastInterval". The picture URL has no extension although the tests add the file as
// "banner_01.png". The policy text holds a backslash followed by an n, not a line break.
json PromotionConfig() {
    return json{
        {"access",
         {{"cp",
           {{"gameId", 12},
            {"type", "image"},
            {"resourceUrls", {"${BASE}/pictures/banner_01"}},
            {"storeUrl", "market://details?id=com.orvane.other"},
            {"rid", 7}}},
          {"badgePool",
           {{{"gameId", 42},
             {"iconUrl", "${BASE}/pictures/icon_42"},
             {"storeUrl", "https://store.test/42"}}}},
          {"interstitialInterval", 30}}},
        {"privacyPolicies", {{{"version", 2}, {"privacyPolicy", "Our policy\\nLine two"}}}}};
}

// One start of the client library on a World. It must be declared after its ClientWorld, so that
// it is destroyed before the World it was built on.
struct ClientRun {
    OrvaneLibrary lib;
    explicit ClientRun(ClientWorld& client) : lib(OrvaneLibrary::Build(client.world())) {
        // Both requests are queued before the first step, and the privacy window is asked for
        // after it, once the components have started.
        CrossPromotion::addShowAdsToQueue();
        CrossPromotion::addCheckForceUpdateToQueue();
        client.world().Step(1.0f / 60.0f);  // starts the components
        CrossPromotion::showPrivacyWindow(true);
    }
    SessionLifeCycle::Status Session() const { return lib.session->state; }
    CrossPromotion::Status State() const { return lib.crossPromotion->state; }
};

class ServiceIntegration : public ::testing::Test {
  protected:
    // As a fixture member it outlives the service and the clients, which are locals of the test
    // bodies and keep their files below it. Each test gets a fresh fixture, so no data carries
    // over between tests.
    TempDir temp;
    // Clients given this same path share preferences and cache; a test that needs a fresh player
    // appends a suffix.
    std::string DataDir() const { return temp.Path() + "/data"; }
};

TEST_F(ServiceIntegration, FirstRunThenSecondRunReusesIdAndCache) {
    ServiceProcess service(temp.Path(), PromotionConfig());
    ASSERT_TRUE(service.Running());
    service.AddPicture("banner_01.png", TinyPng(4, 3));
    std::string uuid;
    {
        ClientWorld client(DataDir(), service.BaseUrl(), service.CaFile());
        ClientRun run(client);
        // Hands in the referrer text by hand, before the frames that send it. The stored query is
        // expected to show it unchanged, with its ampersand and space.
        run.lib.session->referrerRequester->onNativeMessageReceive("utm_source=friend&note=a b");
        ASSERT_TRUE(client.StepUntil([&] { return run.State() == CrossPromotion::Status::SHOW; }));
        // The event request may still be on its way when the state turns to SHOW, and its row has
        // to be in the snapshot taken below.
        client.Settle(0.3);
        uuid = client.prefs().GetString(Http::UUIDLoader::PREF_UUID);
        // The text form of a UUID is 32 hex digits and 4 hyphens, 36 characters.
        EXPECT_EQ(uuid.size(), 36u);
        // Nothing in this run answers the popup; with the default en_US locale the agreement is
        // recorded without a player's choice.
        EXPECT_EQ(client.prefs().GetInt(CrossPromotion::PREF_AGREEMENT), 1);
        EXPECT_EQ(client.prefs().GetInt("orvaneLastInterval"), 30);
        // The name is computed from the full URL, port included. One service process covers both
        // runs, so the second run looks for the same name.
        EXPECT_TRUE(client.world().Files()->Exists(
            "cache/" + ImageTool::CacheNameOf(service.BaseUrl() + "/pictures/banner_01") + ".png"));
        EXPECT_FALSE(run.lib.forceUpdate->Owner().ActiveSelf());  // no forced-update notice
    }
    std::vector<StoredRequest> first = service.Stored();
    // Path and query must match exactly and the answer must have been 200; a request that was
    // refused does not count.
    auto has = [&](const std::vector<StoredRequest>& rows, const std::string& path,
                   const std::string& query) {
        for (const auto& r : rows)
            if (r.path == path && r.query == query && r.status == 200) return true;
        return false;
    };
    EXPECT_TRUE(has(first, "/v3/privacyPolicy//", "cc=US&gameId=17&version=0"));
    EXPECT_TRUE(has(first, "/v3/l/17/i/android/US/38400000-8cf0-11bd-b23e-10b96e40000d", ""));
    EXPECT_TRUE(has(first, "/v3/l/17/" + uuid + "/a", ""));
    EXPECT_TRUE(has(first, "/v3/l/17/" + uuid + "/r", "referrer=utm_source=friend&note=a b"));
    EXPECT_TRUE(has(first, "/pictures/banner_01", ""));
    EXPECT_TRUE(has(first, "/v3/l/17/" + uuid + "/e/i/12", "rid=7"));

    {
        ClientWorld client(DataDir(), service.BaseUrl(), service.CaFile());
        ClientRun run(client);
        ASSERT_TRUE(client.StepUntil([&] { return run.State() == CrossPromotion::Status::SHOW; }));
        client.Settle(0.3);
        EXPECT_EQ(client.prefs().GetString(Http::UUIDLoader::PREF_UUID), uuid);
    }
    std::vector<StoredRequest> all = service.Stored();
    // The rows come oldest first, so the second run's begin at the first snapshot's size: with 6
    // rows in the first, at index 6. A late row of the first run would be counted here as the
    // second's, which the settling above guards against.
    std::vector<StoredRequest> second(all.begin() + static_cast<long>(first.size()), all.end());
    // Counted over both runs, so the one install is that of the first.
    EXPECT_EQ(service.CountStored("/v3/l/17/i/"), 1);  // no second install
    EXPECT_TRUE(has(second, "/v3/l/17/" + uuid + "/a", ""));
    EXPECT_TRUE(has(second, "/v3/l/17/" + uuid + "/e/i/12", "rid=7"));
    for (const auto& r : second) {
        EXPECT_NE(r.path, "/pictures/banner_01") << "picture should come from the cache";
        EXPECT_NE(r.path, "/v3/l/17/" + uuid + "/r") << "referrer goes only with a new id";
    }
}

TEST_F(ServiceIntegration, AskedRegionSeesTheFetchedPolicyAndStartsAfterAgreeing) {
    ServiceProcess service(temp.Path(), PromotionConfig());
    ASSERT_TRUE(service.Running());
    service.AddPicture("banner_01.png", TinyPng());
    ClientWorld client(DataDir(), service.BaseUrl(), service.CaFile(), "fr_FR.UTF-8");
    ClientRun run(client);
    // The configured backslash and n must arrive in the popup as a real line break.
    ASSERT_TRUE(client.StepUntil(
        [&] { return run.lib.privacyPopup->descriptionText->text == "Our policy\nLine two"; }));
    // Gives a request sent too early time to reach the service, otherwise the zero count below
    // would prove little.
    client.Settle(0.5);
    EXPECT_EQ(service.CountStored("/v3/privacyPolicy"), 1);
    EXPECT_EQ(run.lib.privacyPopup->descriptionText->text, "Our policy\nLine two");
    EXPECT_EQ(service.CountStored("/v3/l/"), 0);  // nothing before the answer
    EXPECT_FALSE(client.prefs().HasKey(CrossPromotion::PREF_AGREEMENT));
    // Stands in for the player agreeing; the session's requests may start from here on.
    run.lib.privacyPopup->hideWindowWithAgreement();
    ASSERT_TRUE(client.StepUntil([&] { return run.State() == CrossPromotion::Status::SHOW; }));
    EXPECT_EQ(client.prefs().GetInt(CrossPromotion::PREF_AGREEMENT), 1);
    EXPECT_EQ(service.CountStored("/v3/l/17/i/android/FR/"), 1);
}

TEST_F(ServiceIntegration, AccessFailuresHideThePromotionAndAreStored) {
    ServiceProcess service(temp.Path(), PromotionConfig());
    ASSERT_TRUE(service.Running());
    service.AddPicture("banner_01.png", TinyPng());
    struct Case {
        const char* name;
        // Merged over PromotionConfig by top-level key. "accessStatus" and "accessRaw" are added
        // beside "access", while the "no cp" case replaces "access" whole, so the cp entry is gone
        // and the interval becomes 0.
        json change;
        // Null where no further log line is expected.
        const char* logLine;
        int status;
    } cases[] = {
        {"500", {{"accessStatus", 500}}, "[ORVANE] E : Https GET response FAIL HTTP/1.1 500", 500},
        {"malformed", {{"accessRaw", "{\"cp\": {"}}, "not a JSON object", 200},
        {"no cp",
         {{"access",
           {{"badgePool", {{{"gameId", 5}, {"iconUrl", "x"}, {"storeUrl", "y"}}}},
            {"interstitialInterval", 0}}}},
         nullptr,
         200},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Starts from the full configuration each time, so one case's change does not leak into
        // the next.
        json config = PromotionConfig();
        config.update(c.change);
        service.SetConfig(config);
        TestLogSink log;
        const size_t storedBefore = service.Stored().size();
        // Gives the folders data0, data1 and data2, so no case finds an id or a picture left by an
        // earlier one.
        ClientWorld client(DataDir() + std::to_string(index++), service.BaseUrl(),
                           service.CaFile());
        ClientRun run(client);
        ASSERT_TRUE(client.StepUntil([&] {
            return run.Session() == SessionLifeCycle::Status::ACCESS_FAIL;
        })) << c.name;
        EXPECT_EQ(run.State(), CrossPromotion::Status::HIDE) << c.name;
        EXPECT_TRUE(log.Contains("[ORVANE] E : Could NOT Load Promotion Data.")) << c.name;
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.name;
        }
        EXPECT_FALSE(run.lib.forceUpdate->Owner().ActiveSelf()) << c.name;
        // The service stores a request after it has answered it, so the row may trail the
        // client's failure by a moment on a busy machine.
        std::vector<StoredRequest> rows;
        ASSERT_TRUE(client.StepUntil([&] {
            rows = service.Stored();
            // The size test comes first: without it the "/a" row of the previous case could be
            // taken for this one's.
            return rows.size() > storedBefore && rows.back().path.ends_with("/a");
        })) << c.name;
        // The malformed and "no cp" answers are stored as 200, since there the failure lies in the
        // body and not in the transfer.
        EXPECT_EQ(rows.back().status, c.status) << c.name;
        EXPECT_EQ(rows.back().path.substr(rows.back().path.size() - 2), "/a") << c.name;
        if (std::string(c.name) == "no cp") {
            // The rest of the answer still counts.
            EXPECT_EQ(client.prefs().GetInt("orvaneLastInterval"), 0);
            EXPECT_EQ(PromotionData::badgePool().size(), 1u);
        }
    }
}

TEST_F(ServiceIntegration, ServiceDownOrSilentFailsWithoutHanging) {
    // A port with a listener that never answers (connect works, TLS never starts) and one that
    // refuses; both end as logged failures.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port stays zero, so bind picks a free one and getsockname reads back which.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The system completes connections for a listening socket even though accept is never called,
    // so the client connects and then waits.
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    int silentPort = ntohs(addr.sin_port);

    int closed = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr2{};
    addr2.sin_family = AF_INET;
    addr2.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(closed, reinterpret_cast<sockaddr*>(&addr2), sizeof addr2);
    // getsockname writes the length back, so it is set again before the second use.
    len = sizeof addr2;
    getsockname(closed, reinterpret_cast<sockaddr*>(&addr2), &len);
    int closedPort = ntohs(addr2.sin_port);
    // This socket was bound but never listened; closing it leaves a port number where connections
    // are refused.
    close(closed);

    for (int port : {closedPort, silentPort}) {
        TestLogSink log;
        ClientWorld client(DataDir() + std::to_string(port),
                           "https://127.0.0.1:" + std::to_string(port), "");
        // The shorter limit has to be set before the CurlHttp below is built from these settings,
        // and that one put in place before ClientRun sends anything. At 400 ms the silent port
        // fails well within StepUntil's 20 seconds.
        ServiceSettings::Current().totalTimeoutMs = 400;
        client.world().SetPort<IHttp>(std::make_unique<CurlHttp>(ServiceSettings::Current()));
        ClientRun run(client);
        ASSERT_TRUE(client.StepUntil([&] {
            return run.Session() == SessionLifeCycle::Status::UUID_FAIL;
        })) << port;
        EXPECT_TRUE(log.Contains("[ORVANE] E : Https GET request FAIL : ")) << port;
        // Outside the asked regions a failed policy fetch closes the popup as answered.
        EXPECT_EQ(client.prefs().GetInt(CrossPromotion::PREF_AGREEMENT), 1);
        EXPECT_FALSE(client.prefs().HasKey(Http::UUIDLoader::PREF_UUID));
        EXPECT_NE(run.State(), CrossPromotion::Status::SHOW);
    }
    // Kept open until both ports were tried; closed earlier, the silent port would refuse instead
    // of staying silent.
    close(silent);
}

TEST_F(ServiceIntegration, TransfersAreVerifiedCappedAndHttpsOnly) {
    ServiceProcess service(temp.Path(), PromotionConfig());
    ASSERT_TRUE(service.Running());
    // 5000 bytes against the limit of 4096 set below. The content need not be a picture, as the
    // transfer is tested without decoding.
    service.AddPicture("big.png", std::string(5000, 'x'));
    service.AddPicture("small.png", TinyPng());
    ServiceSettings settings;
    settings.caFile = service.CaFile();
    settings.maxBodyBytes = 4096;
    // Drives one transfer without a World: start it, step frames by hand and poll for the result.
    // After 19,999 frames with half a millisecond of sleep each, about 10 seconds or more, it
    // gives up with an error of its own.
    auto run = [](CurlHttp& http, const std::string& url) {
        uint64_t id = http.Start(url);
        for (uint64_t frame = 1; frame < 20000; ++frame) {
            http.StepFrame(frame);
            if (auto r = http.Take(id)) return *r;
            usleep(500);
        }
        return HttpResponse{"never finished", {}, {}};
    };
    CurlHttp http(settings);
    HttpResponse small = run(http, service.BaseUrl() + "/pictures/small");
    EXPECT_EQ(small.error, "");
    EXPECT_EQ(small.headers["STATUS"], "HTTP/1.1 200 OK");
    EXPECT_EQ(small.body, TinyPng());
    EXPECT_NE(run(http, service.BaseUrl() + "/pictures/big").error.find("larger than 4096 bytes"),
              std::string::npos);
    // Without the test's certificate authority the service's certificate is refused.
    CurlHttp unverified(ServiceSettings{});
    EXPECT_FALSE(run(unverified, service.BaseUrl() + "/pictures/small").error.empty());
    // Plain http is refused by the transfer itself.
    EXPECT_FALSE(
        run(http, "http://127.0.0.1:" + service.BaseUrl().substr(service.BaseUrl().rfind(':') + 1) +
                      "/pictures/small")
            .error.empty());
}

}  // namespace
}  // namespace gv::test
