// The desktop bridge hands an address to the handler program as one argument, never to a shell,
// and keeps the advertising id and tracking flag as local settings.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/desktop/DesktopBridge.h"
#include "service/ServiceTestSupport.h"

namespace gv::test {
namespace {

TEST(DesktopBridge, OpensAddressesAsOneArgumentWithoutAShell) {
    TestWorld tw;
    std::string script = tw.dir().File("handler.sh");
    std::string out = tw.dir().File("opened.txt");
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << out << "'\n";
    chmod(script.c_str(), 0700);
    setenv("GLOOMVAULT_URL_HANDLER", script.c_str(), 1);
    auto bridge = std::make_unique<DesktopBridge>(*tw->Prefs());
    unsetenv("GLOOMVAULT_URL_HANDLER");
    auto& b = static_cast<DesktopBridge&>(tw->SetPort<IPlatformBridge>(std::move(bridge)));

    std::string tricky = "https://a.test/$(touch${IFS}" + tw.dir().File("pwned") + ");x=`id`";
    ASSERT_TRUE(PlatformBridge::OpenUrl(tricky));
    std::string written;
    for (int i = 0; i < 200 && written.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, written);
    }
    EXPECT_EQ(written, tricky + "|1");
    EXPECT_FALSE(std::filesystem::exists(tw.dir().File("pwned")));

    AdvertisingIdAnswer first = b.QueryAdvertisingId();
    EXPECT_TRUE(first.hasFinished);
    // Personalised ads stay off until the player turns them on.
    EXPECT_FALSE(first.isTrackingEnabled);
    EXPECT_EQ(first.strAdid.size(), 36u);
    b.SetTrackingEnabled(true);
    AdvertisingIdAnswer second = b.QueryAdvertisingId();
    EXPECT_TRUE(second.isTrackingEnabled);
    EXPECT_EQ(second.strAdid, first.strAdid);
}

}  // namespace
}  // namespace gv::test
