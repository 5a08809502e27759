/*
 * Checks how ParseCommandLine turns a list of arguments into options or into one error message.
 * The lists hold just the flags, without a program name, and an empty error means that parsing
 * succeeded. Two tests read well-formed lists and compare the resulting options; the third runs a
 * table of bad lists and compares the messages. No game is started, so rules between flags, such
 * as --autoplay needing --headless, are tested on the parser alone.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace gv {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    ParseResult r = ParseCommandLine(
        {"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/x", "--assets", "d",
         "--verbose"});
    // Stops here on a parse error, as the option checks below would then only add noise to the
    // real message.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.verbose);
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
    // Replay is accepted without --headless or --autoplay, and it is enough on its own to allow
    // --timing.
    EXPECT_EQ(ParseCommandLine({"--replay", "b.jsonl"}).options.replayPath, "b.jsonl");
    EXPECT_TRUE(ParseCommandLine({"--replay", "b.jsonl", "--timing"}).options.timing);
}

TEST(CommandLine, ExplainsWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole, so a reworded one has to change here too. The rows for bad
    // --stages, --runs and --player values also pass --headless and --autoplay, which leaves the
    // value as the single mistake: "5-1" is two good numbers in the wrong order, while a valid
    // "1-2" without --autoplay gets the "needs --autoplay" message instead.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "-3"}, "--frames needs a number of frames, not \"-3\""},
        {{"--seed", "x1"}, "--seed needs a whole number, not \"x1\""},
        {{"--headless", "--autoplay", "--stages", "5-1"},
         "--stages needs a range such as 1-5, not \"5-1\""},
        {{"--headless", "--autoplay", "--runs", "0"}, "--runs needs a number of runs, not \"0\""},
        {{"--headless", "--autoplay", "--player", "old"},
         "--player needs new, continuing or progressed, not \"old\""},
        {{"--autoplay"}, "--autoplay runs headless: add --headless"},
        {{"--headless", "--record", "f"}, "--record needs --autoplay"},
        {{"--unpaced"}, "--unpaced needs --fixed-step"},
        {{"--headless", "--timing"}, "--timing needs --autoplay or --replay"},
        {{"--replay", "f", "--data-dir", "d"},
         "--replay plays in a throwaway data directory: leave out --data-dir"},
        // Flags that only mean something together: a run that would idle or ignore them.
        {{"--headless", "--player", "new"}, "--player needs --autoplay"},
        {{"--headless", "--endless"}, "--endless needs --autoplay"},
        {{"--stages", "1-2"}, "--stages needs --autoplay"},
        {{"--headless", "--autoplay", "--endless"},
         "--endless needs --player: each endless cluster is played on its own"},
        {{"--headless", "--autoplay", "--frames", "9"},
         "--frames stops a plain run: the autoplay ends when its runs are played"},
        {{"--replay", "f", "--player", "new"},
         "--replay takes the seed, stages, runs and player from the recording: leave out "
         "--player"},
        {{"--replay", "f", "--record", "g"}, "--replay and --record cannot be used together"},
        {{"--headless", "--script", "s"}, "--script needs the window: leave out --headless"},
        {{"--headless", "--autoplay", "--window", "360x640"},
         "--window needs the window: leave out --headless"},
    };
    // The label is the first argument, so each row needs at least one. Many rows start with
    // --headless; the expected text tells those apart.
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace gv
