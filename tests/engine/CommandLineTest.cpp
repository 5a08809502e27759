#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace gv {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    ParseResult r = ParseCommandLine(
        {"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/x", "--assets", "d"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.assetsDir, "d");
}

TEST(CommandLine, ExplainsWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "-3"}, "--frames needs a number of frames, not \"-3\""},
        {{"--seed", "x1"}, "--seed needs a whole number, not \"x1\""},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

}  // namespace
}  // namespace gv
