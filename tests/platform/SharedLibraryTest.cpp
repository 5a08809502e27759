// Libraries opened at run time: the names tried are reported when none opens, and the first
// missing call is named, so the log says why the sound or the network is off.
#include <gtest/gtest.h>

#include "platform/dynamic/SharedLibrary.h"

namespace gv {
namespace {

TEST(SharedLibrary, NamesWhatItTriedAndWhatIsMissing) {
    std::string error;
    EXPECT_FALSE(SharedLibrary::Open({"libno-such-a.so.1", "libno-such-b.so"}, error));
    EXPECT_EQ(error, "looked for libno-such-a.so.1, libno-such-b.so");

    std::optional<SharedLibrary> c = SharedLibrary::Open({"libno-such-a.so.1", "libc.so.6"}, error);
    ASSERT_TRUE(c) << "the next name is tried";
    size_t (*length)(const char*) = nullptr;
    void (*absent)() = nullptr;
    void (*alsoAbsent)() = nullptr;
    std::string missing;
    c->Find("strlen", length, missing);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("vault"), 5u);
    c->Find("no_such_call", absent, missing);
    c->Find("no_other_call", alsoAbsent, missing);
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(missing, "no_such_call") << "the first missing call is the one reported";
}

}  // namespace
}  // namespace gv
