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

TEST(CommandLine, ReadsTheAutoplayFlags) {
    ParseResult r =
        ParseCommandLine({"--headless", "--autoplay", "--stages", "2-4", "--runs", "100",
                          "--record", "a.jsonl", "--player", "progressed", "--endless"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.firstStage, 2);
    EXPECT_EQ(r.options.lastStage, 4);
    EXPECT_EQ(r.options.runs, 100);
    EXPECT_EQ(r.options.recordPath, "a.jsonl");
    EXPECT_EQ(r.options.player, "progressed");
    EXPECT_TRUE(r.options.endless);
    EXPECT_EQ(ParseCommandLine({"--replay", "b.jsonl"}).options.replayPath, "b.jsonl");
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
        {{"--headless", "--autoplay", "--stages", "5-1"},
         "--stages needs a range such as 1-5, not \"5-1\""},
        {{"--headless", "--autoplay", "--runs", "0"}, "--runs needs a number of runs, not \"0\""},
        {{"--headless", "--autoplay", "--player", "old"},
         "--player needs new or progressed, not \"old\""},
        {{"--autoplay"}, "--autoplay runs headless: add --headless"},
        {{"--headless", "--record", "f"}, "--record needs --autoplay"},
        {{"--unpaced"}, "--unpaced needs --fixed-step"},
        {{"--replay", "f", "--data-dir", "d"},
         "--replay plays in a throwaway data directory: leave out --data-dir"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

}  // namespace
}  // namespace gv
