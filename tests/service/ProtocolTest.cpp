// The wire protocol: addresses, escaping, region, cache names, reading the access answer and
// how a finished request counts.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "service/ImageTool.h"
#include "service/PromotionData.h"
#include "service/ServiceTestSupport.h"
#include "service/SessionLifeCycle.h"
#include "service/http/AccessDataLoader.h"
#include "service/http/AndroidReferrerRequester.h"
#include "service/http/Parameter.h"
#include "service/http/TextLoader.h"
#include "service/http/TextureLoader.h"
#include "service/http/UUIDLoader.h"

namespace gv::test {
namespace {

using namespace gv::Orvane;
using namespace gv::Orvane::Http;
using nlohmann::json;

TEST(ServiceProtocol, QueryValuesAreEscapedAndKeysKept) {
    // Letters, digits and - . _ ~ pass unchanged, and everything else here is escaped byte by
    // byte, so é becomes two escapes. A space turns into %20 and not a plus sign. As & and = are
    // escaped too, a value cannot add a parameter of its own.
    struct Case {
        std::string value, expected;
    } cases[] = {
        {"abc-._~XYZ09", "abc-._~XYZ09"},
        {"a b", "a%20b"},
        {"utm_source=x&y=z", "utm_source%3Dx%26y%3Dz"},
        {"/../?#", "%2F..%2F%3F%23"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parameter("p").addParamater("k", c.value).getUrl(), "p?k=" + c.expected)
            << c.value;
    // The first parameter follows a question mark and the next an ampersand, in the order they
    // were added.
    EXPECT_EQ(Parameter("p").addParamater("a", 1).addParamater("b", -2).getUrl(), "p?a=1&b=-2");
    // List entries are escaped one by one and then joined with a plain comma, so the separator
    // itself stays readable.
    EXPECT_EQ(Parameter("p").addParamater("l", std::vector<std::string>{"x y", "z"}).getUrl(),
              "p?l=x%20y,z");
}

TEST(ServiceProtocol, ResourceIdIsTheLastSegment) {
    EXPECT_EQ(HttpsClient::resourceIdOf("https://cdn.test/a/banner_01"), "banner_01");
    EXPECT_EQ(HttpsClient::resourceIdOf("noslash"), "noslash");
    EXPECT_EQ(HttpsClient::resourceIdOf("https://cdn.test/a/"), "");
}

TEST(ServiceProtocol, RegionComesFromTheLocale) {
    // The region is the two letters after an underscore or hyphen, in upper case, with an encoding
    // or @ suffix cut off. Three letters, a digit or no region part at all give ZZ.
    struct Case {
        std::string locale, region;
    } cases[] = {{"de_DE.UTF-8", "DE"}, {"fr_fr", "FR"}, {"en-GB", "GB"},
                 {"de_de@euro", "DE"},  {"C", "ZZ"},     {"", "ZZ"},
                 {"en_USA", "ZZ"},      {"en_1A", "ZZ"}, {"de", "ZZ"}};
    for (const Case& c : cases) EXPECT_EQ(Util::RegionOf(c.locale), c.region) << c.locale;
}

TEST(ServiceProtocol, OnlyPlainNamesAreCached) {
    // A name may hold ASCII letters, digits, dots, underscores and hyphens. The names "." and ".."
    // are refused although their characters are allowed, because they mean folders. A percent sign
    // is refused as well, so an escaped path does not pass as a name. The length limit is 128,
    // itself included.
    for (const char* good : {"banner_01", "a.b-c", "X"})
        EXPECT_TRUE(ImageTool::IsCacheableName(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a b", "%2e%2e", "a\\b", "caf\xC3\xA9"})
        EXPECT_FALSE(ImageTool::IsCacheableName(bad)) << bad;
    EXPECT_TRUE(ImageTool::IsCacheableName(std::string(128, 'a')));
    EXPECT_FALSE(ImageTool::IsCacheableName(std::string(129, 'a')));
}

TEST(ServiceProtocol, RequestAddressesFollowTheProtocol) {
    ServiceWorld sw("de_DE.UTF-8");
    UUIDLoader::advertisingId() = "38400000-8cf0-11bd-b23e-10b96e40000d";
    // With tracking off the advertising id stays out of the install address and a fixed id takes
    // its place. With tracking on, the real id is used if it is well formed.
    UUIDLoader::isTrackingEnabled() = false;
    EXPECT_EQ(UUIDLoader::InstallUrl(),
              kHost + "/v3/l/17/i/android/DE/00000000-0000-0000-0000-000000000000");
    UUIDLoader::isTrackingEnabled() = true;
    EXPECT_EQ(UUIDLoader::InstallUrl(),
              kHost + "/v3/l/17/i/android/DE/38400000-8cf0-11bd-b23e-10b96e40000d");
    // An id the platform garbled never reaches the path.
    UUIDLoader::advertisingId() = "../x?y";
    EXPECT_EQ(UUIDLoader::InstallUrl(),
              kHost + "/v3/l/17/i/android/DE/00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(TextLoader::PolicyUrl(4), kHost + "/v3/privacyPolicy//?gameId=17&cc=DE&version=4");

    GameObject& o = sw.world().CreateObject("Loaders");
    auto& referrer = o.AddComponent<AndroidReferrerRequester>();
    // The id is part of the request path, so it has to be set before request builds the address.
    // The referrer arrives as plain text and is escaped there: the space becomes %20 and the
    // ampersand %26.
    UUIDLoader::uuid() = "u-1";
    referrer.onNativeMessageReceive("utm_source=a b&c");
    referrer.request();
    EXPECT_EQ(referrer.url, kHost + "/v3/l/17/u-1/r?referrer=utm_source%3Da%20b%26c");
}

TEST(ServiceProtocol, AccessAnswerIsReadInItsFiveSteps) {
    ServiceWorld sw;
    // Set before the data is read, because isUpdate is worked out during setData. The target
    // version equals this one, so it becomes true, and latestVer takes the value of fuVersion.
    ServiceSettings::Current().appVersion = "1.2.0";
    // Wrong values are mended field by field and do not reject the whole answer. The gameId 42.9
    // is cut to 42, the unknown type "video" counts as an image, and the number among the picture
    // addresses is dropped. The second badge stays in the pool with a gameId of 0.
    PromotionData::setData(json::parse(R"({
        "badgePool": [{"gameId": 42.9, "iconUrl": "https://cdn.test/i/b1", "storeUrl": "market://details?id=x"},
                      {"gameId": "bad", "iconUrl": 5}],
        "cp": {"gameId": 12, "type": "video", "resourceUrls": ["https://cdn.test/p/a", 3], "storeUrl": "https://s.test", "rid": 7},
        "extraData": {"k": [1, 2]},
        "fuVersion": "1.3.0", "fuTargetVersion": "1.2.0"})"));
    const CrossPromotionData& cp = PromotionData::crossPromotionData();
    EXPECT_EQ(cp.gameId, 12);
    EXPECT_EQ(cp.type, PromotionType::IMAGE);
    EXPECT_EQ(cp.rId, 7);
    EXPECT_EQ(cp.resourceUrl, std::vector<std::string>{"https://cdn.test/p/a"});
    ASSERT_EQ(PromotionData::badgePool().size(), 2u);
    EXPECT_EQ(PromotionData::badgePool()[0].gameId, 42);
    EXPECT_EQ(PromotionData::badgePool()[1].gameId, 0);  // wrong types count as absent
    EXPECT_EQ((*PromotionData::extraData())["k"][1], 2);
    EXPECT_EQ((*PromotionData::forceUpdate())["isUpdate"], true);
    EXPECT_EQ((*PromotionData::forceUpdate())["latestVer"], "1.3.0");

    // No "cp": the promotion resets while the badge pool (absent here) keeps its content.
    PromotionData::setData(json::parse(R"({"cp": "not an object"})"));
    EXPECT_EQ(PromotionData::crossPromotionData().gameId, Constants::VALUE_INT_NULL);
    EXPECT_EQ(PromotionData::badgePool().size(), 2u);
    PromotionData::setData(json::parse(R"({"cp": {"type": "slide", "gameId": 3}})"));
    EXPECT_EQ(PromotionData::crossPromotionData().type, PromotionType::SLIDE);
}

// The access request against the fake service, with its log lines captured.
struct AccessRequest {
    ServiceWorld sw;
    TestLogSink log;
    // The world has to be declared before the loader, since the loader is added to an object in
    // it.
    AccessDataLoader& loader =
        sw.world().CreateObject("Access").AddComponent<AccessDataLoader>();
    // Written out by hand so that the test checks the loader's own address. Its u is the id that
    // the constructor stores.
    const std::string url = kHost + "/v3/l/17/u/a";
    AccessRequest() { UUIDLoader::uuid() = "u"; }
    // Sends it and waits for the answer: nullopt when none came.
    std::optional<bool> Send() {
        std::optional<bool> result;
        // The answer may arrive on a later frame, so the world is stepped until the callback has
        // run, for at most 10 steps.
        loader.request([&](bool ok) { result = ok; });
        sw.tw.StepUntil([&] { return result.has_value(); }, 10);
        return result;
    }
};

TEST(ServiceProtocol, StatusDecidesSuccessAndBrokenAnswersFail) {
    AccessRequest access;
    ServiceWorld& sw = access.sw;
    TestLogSink& log = access.log;
    const std::string& url = access.url;
    // A filled error makes the request itself fail, and status and body then play no part.
    // Otherwise both are answered as given. A null logLine means that the case makes no claim
    // about the log. Redirect codes 301 and 302 count as success, while a good status without a
    // promotion in the body does not.
    struct Case {
        std::string status, body, error;
        bool expected;
        const char* logLine;
    } cases[] = {
        {"HTTP/1.1 302 Found", R"({"cp": {"gameId": 1}})", "", true, nullptr},
        {"HTTP/1.1 301 Moved Permanently", R"({"cp": {"gameId": 1}})", "", true, nullptr},
        // The code is the number after the version, not digits found anywhere in the line.
        {"HTTP/1.1 500 Error 200", R"({"cp": {"gameId": 1}})", "", false,
         "[ORVANE] E : Https GET response FAIL HTTP/1.1 500 Error 200"},
        {"HTTP/1.1 404 Missing-302", R"({"cp": {"gameId": 1}})", "", false, nullptr},
        {"HTTP/1.1 2000 OK", R"({"cp": {"gameId": 1}})", "", false, nullptr},
        {"200", R"({"cp": {"gameId": 1}})", "", false, nullptr},
        // Nested far deeper than any answer: refused as broken, not copied until the stack ends.
        {"HTTP/1.1 200 OK",
         R"({"cp": {"gameId": 1}, "extraData": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         "", false, "not a JSON object"},
        {"HTTP/2 200", R"({"badgePool": []})", "", false, nullptr},  // no promotion
        {"HTTP/1.1 404 Not Found", "{}", "", false,
         "[ORVANE] E : Https GET response FAIL HTTP/1.1 404 Not Found"},
        {"", "{}", "", false, "[ORVANE] E : Https GET response FAIL "},
        {"HTTP/1.1 200 OK", "{\"cp\": ", "", false, "not a JSON object"},
        {"HTTP/1.1 200 OK", "[1]", "", false, "not a JSON object"},
        {"", "", "Timeout was reached (28)", false,
         "[ORVANE] E : Https GET request FAIL : Timeout was reached (28)"},
    };
    for (const Case& c : cases) {
        if (c.error.empty())
            sw.http->Answer(url, c.status, c.body);
        else
            sw.http->Fail(url, c.error);
        // Cleared for each case, so that a line logged by an earlier one cannot satisfy the check
        // below.
        log.Clear();
        std::optional<bool> result = access.Send();
        // The callback has to come in every case, failures included, because callers wait for it
        // before they go on.
        ASSERT_TRUE(result.has_value()) << c.status;
        EXPECT_EQ(*result, c.expected) << c.status << " " << c.body;
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        }
    }
}

TEST(ServiceProtocol, AServiceThatCannotBeReachedIsToldOnceUntilItAnswersAgain) {
    AccessRequest access;
    FakeHttp& http = *access.sw.http;
    const char* told = "cannot be reached (Connection refused (7)); the game plays without it";
    // An answer first, so that what earlier tests left does not count.
    http.Answer(access.url, "HTTP/1.1 200 OK", R"({"cp": {"gameId": 1}})");
    access.Send();
    access.log.Clear();
    http.Fail(access.url, "Connection refused (7)");
    // Three failures in a row give one line for the player's log and three debug lines, which the
    // two counts below tell apart.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(access.Send(), false);
    EXPECT_EQ(access.log.Count(told), 1) << "one line for the run, not one per request";
    EXPECT_EQ(access.log.Count("Https GET request FAIL : Connection refused (7)"), 3)
        << "each failure stays in the debug lines";
    // One successful answer ends the run of failures, so the next failure is announced again and
    // the count rises from 1 to 2.
    http.Answer(access.url, "HTTP/1.1 200 OK", R"({"cp": {"gameId": 1}})");
    access.Send();
    http.Fail(access.url, "Connection refused (7)");
    access.Send();
    EXPECT_EQ(access.log.Count(told), 2) << "a service that went away again is told again";
}

TEST(ServiceProtocol, CacheNamesHashTheWholeAddressAndStayPlain) {
    std::string a = ImageTool::CacheNameOf("https://a.test/x/banner_01");
    // The name is 16 characters of hash, an underscore and the nine characters of banner_01, 26 in
    // all. The hash keeps apart addresses that share the last segment but differ in host, folder
    // or query.
    EXPECT_EQ(a.size(), 16u + 1 + 9);
    EXPECT_EQ(a.substr(16), "_banner_01");
    for (const char* other : {"https://b.test/other/banner_01", "https://a.test/x/banner_01?v=2",
                              "https://a.test/y/banner_01"})
        EXPECT_NE(ImageTool::CacheNameOf(other), a) << other;
    EXPECT_EQ(ImageTool::CacheNameOf("https://a.test/x/banner_01"), a);  // stable
    // Whatever the last segment holds, the result must pass the cache's own name check, so it can
    // serve as a file name as it stands.
    for (const char* odd : {"https://a.test/x/..%2F..%2Fdata", "https://a.test/x/", "..",
                            "https://a.test/caf\xC3\xA9 b?x=/../y", ""})
        EXPECT_TRUE(ImageTool::IsCacheableName(ImageTool::CacheNameOf(odd))) << odd;
    // A last segment of 500 characters has to be shortened, or the name would break the limit of
    // 128.
    EXPECT_LE(ImageTool::CacheNameOf("https://a.test/" + std::string(500, 'p')).size(), 128u);
}

TEST(ServiceProtocol, PicturesAreCachedByTheirWholeAddressInsideTheCacheFolder) {
    ServiceWorld sw;
    GameObject& o = sw.world().CreateObject("Picture");
    auto& raw = o.AddComponent<RawImage>();
    auto& loader = o.AddComponent<TextureLoader>();
    // Renders one address and waits for the callback. No callback within 10 steps counts as a
    // failure.
    auto show = [&](const std::string& url) {
        std::optional<bool> done;
        loader.render(url, [&](bool ok) { done = ok; });
        sw.tw.StepUntil([&] { return done.has_value(); }, 10);
        return done.value_or(false);
    };
    const std::string first = "https://a.test/x/banner_01";
    const std::string cached = "cache/" + ImageTool::CacheNameOf(first) + ".png";
    // The pictures differ in size, so the width of the shown texture tells which one was loaded.
    sw.http->Answer(first, "HTTP/1.1 200 OK", TinyPng(3, 2));
    ASSERT_TRUE(show(first));
    EXPECT_TRUE(sw.world().Files()->Exists(cached));
    EXPECT_EQ(TextureStore::Current().Find(raw.texture)->width, 3);
    ASSERT_TRUE(show(first));
    // Still one request after two showings, so the second came from the file.
    EXPECT_EQ(sw.http->requested.size(), 1u);  // from the cache
    // The same file name on another path is another picture.
    sw.http->Answer("https://b.test/other/banner_01", "HTTP/1.1 200 OK", TinyPng(5, 4));
    ASSERT_TRUE(show("https://b.test/other/banner_01"));
    EXPECT_EQ(sw.http->requested.size(), 2u);
    EXPECT_EQ(TextureStore::Current().Find(raw.texture)->width, 5);
    // An address that tries to climb out is cached under a plain name inside the folder.
    sw.http->Answer("https://a.test/x/..%2F..%2Fdata", "HTTP/1.1 200 OK", TinyPng());
    ASSERT_TRUE(show("https://a.test/x/..%2F..%2Fdata"));
    int files = 0;
    for ([[maybe_unused]] auto& e :
         std::filesystem::directory_iterator(sw.tw.dir().Path() + "/data/cache"))
        ++files;
    // One file for each banner_01 and one for the climbing address. The loop that follows looks
    // one folder up, where no png file may have appeared.
    EXPECT_EQ(files, 3);
    for (auto& e : std::filesystem::directory_iterator(sw.tw.dir().Path() + "/data"))
        EXPECT_TRUE(e.path().filename() == "cache" || !e.is_regular_file() ||
                    e.path().extension() != ".png")
            << e.path();
    // A broken cache file is a miss: the picture is downloaded again.
    sw.world().Files()->Write(cached, "not a png");
    TestLogSink log;
    ASSERT_TRUE(show(first));
    EXPECT_TRUE(
        log.Contains("[ORVANE] E : Load Cache texture from local is FAIL. Try to download via "
                     "https : https://a.test/x/banner_01"));
    EXPECT_EQ(sw.http->requested.size(), 4u);
    EXPECT_EQ(*sw.world().Files()->Read(cached), TinyPng(3, 2));  // mended
    // A body that is not a picture fails the load.
    sw.http->Answer("https://a.test/x/text", "HTTP/1.1 200 OK", "hello");
    // A good status is not enough: the body must also decode as a picture, or the callback gets
    // false.
    EXPECT_FALSE(show("https://a.test/x/text"));
}

TEST(SessionLifeCycle, ReferrerGoesOnceWithANewIdInEitherOrder) {
    // Each order gets its own world, so that the id stored in the first round does not let the
    // second one skip the install request.
    for (bool referrerFirst : {true, false}) {
        ServiceWorld sw;
        GameObject& o = sw.world().CreateObject("Session");
        auto& session = o.AddComponent<SessionLifeCycle>();
        std::string install = UUIDLoader::InstallUrl();
        sw.http->Answer(install, "HTTP/1.1 200 OK", R"({"uuid": "abc-123"})");
        // At this point there is no id yet to put into the referrer address. The referrer has to
        // be kept until the install answer brings one.
        if (referrerFirst) session.referrerRequester->onNativeMessageReceive("ref");
        SessionLifeCycle::initializeCrossPromotionSession();
        sw.tw.Frames(3);
        // Here the install answer has already arrived, so the message itself has to set off the
        // request.
        if (!referrerFirst) session.referrerRequester->onNativeMessageReceive("ref");
        sw.tw.Frames(3);
        // The address carries the id from the install answer. Both the referrer and the access
        // request must go out once in either order, and the id is stored for later runs.
        EXPECT_EQ(sw.http->Count(kHost + "/v3/l/17/abc-123/r?referrer=ref"), 1) << referrerFirst;
        EXPECT_EQ(sw.http->Count(kHost + "/v3/l/17/abc-123/a"), 1) << referrerFirst;
        EXPECT_EQ(sw.prefs().GetString(UUIDLoader::PREF_UUID), "abc-123");
    }
}

TEST(SessionLifeCycle, AFailedOrUnusableInstallStopsTheRun) {
    // The first body has no id at all. The second has one with path characters, which is refused
    // because the id becomes part of later addresses.
    for (std::string body :
         {std::string(R"({"error": 1})"), std::string(R"({"uuid": "../../x"})")}) {
        ServiceWorld sw;
        GameObject& o = sw.world().CreateObject("Session");
        auto& session = o.AddComponent<SessionLifeCycle>();
        std::vector<SessionLifeCycle::Status> states;
        session.onStateChange.AddListener([&](SessionLifeCycle::Status s) { states.push_back(s); });
        sw.http->Answer(UUIDLoader::InstallUrl(), "HTTP/1.1 200 OK", body);
        SessionLifeCycle::initializeCrossPromotionSession();
        sw.tw.Frames(3);
        // The referrer arrives after the failure and must not be sent, as there is no id to send
        // it under. The install request therefore stays the single one, and no id is stored.
        session.referrerRequester->onNativeMessageReceive("ref");
        sw.tw.Frames(3);
        EXPECT_EQ(states,
                  (std::vector<SessionLifeCycle::Status>{SessionLifeCycle::Status::INIT,
                                                         SessionLifeCycle::Status::UUID_FAIL}));
        EXPECT_EQ(sw.http->requested.size(), 1u) << body;
        EXPECT_FALSE(sw.prefs().HasKey(UUIDLoader::PREF_UUID));
    }
    ServiceWorld sw;
    TestLogSink log;
    // This world has no SessionLifeCycle component, so the static call has nothing to start. It
    // logs an error and returns.
    SessionLifeCycle::initializeCrossPromotionSession();
    EXPECT_TRUE(log.Contains("[ORVANE] E : SessionLifeCycle Null Reference"));
}

TEST(ServiceProtocol, OnlyHttpsAddressesAreFetched) {
    ServiceWorld sw;
    // The loader builds its address from this base, so the request gets a plain http address.
    ServiceSettings::Current().baseUrl = "http://plain.test";
    TestLogSink log;
    GameObject& o = sw.world().CreateObject("Access");
    auto& loader = o.AddComponent<AccessDataLoader>();
    std::optional<bool> result;
    loader.request([&](bool ok) { result = ok; });
    // The refusal still reaches the caller through the callback, as false, but nothing is handed
    // to the HTTP port. Code that waits for the answer is therefore not left hanging.
    ASSERT_TRUE(sw.tw.StepUntil([&] { return result.has_value(); }, 5));
    EXPECT_FALSE(*result);
    EXPECT_TRUE(sw.http->requested.empty());
    EXPECT_TRUE(log.Contains("only https addresses are fetched"));
}

}  // namespace
}  // namespace gv::test
