/*
 * Feeds short scripts to InputScript::Parse as text and checks either the actions it yields or the
 * message it fails with. Each line of a script holds a frame number, an action word and that
 * action's arguments. A good script fills the list of actions. A bad one makes Parse return false
 * and leave an error that starts with the given file name and the line number.
 */
#include <gtest/gtest.h>

#include "platform/sdl/InputScript.h"

namespace gv {
namespace {

// The key at frame 20 is written before the click at frame 10 but must come out after it, so the
// list is ordered by frame and not by line. The comment and the blank line add no action, which
// leaves three.
TEST(InputScript, ReadsActionsInFrameOrder) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("# a comment\n\n20 key Right\n10 click 360 640\n30 quit\n", "s.txt",
                                   script, error))
        << error;
    ASSERT_EQ(script.actions.size(), 3u);
    EXPECT_EQ(script.actions[0].action, "click");
    EXPECT_FLOAT_EQ(script.actions[0].y, 640);
    EXPECT_EQ(script.actions[1].key, "Right");
}

TEST(InputScript, ReadsWaitsTapsAndHeldKeys) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("5 tap Main/Start\n6 press Up\n7 await Canvas/Panel\n"
                                   "8 await End 3000 pressing 100 Right Left\n9 focus Canvas/Ok\n"
                                   "10 screenshot main-menu\n",
                                   "s.txt", script, error))
        << error;
    ASSERT_EQ(script.actions.size(), 6u);
    EXPECT_EQ(script.actions[0].target, "Main/Start");
    EXPECT_EQ(script.actions[1].key, "Up");
    // Ten seconds are 600 frames at 60 frames a second.
    EXPECT_EQ(script.actions[2].limit, 600) << "an await without a limit waits ten seconds";
    EXPECT_TRUE(script.actions[2].pressing.empty());
    EXPECT_EQ(script.actions[3].limit, 3000);
    EXPECT_EQ(script.actions[3].period, 100);
    EXPECT_EQ(script.actions[3].pressing, (std::vector<std::string>{"Right", "Left"}));
    EXPECT_EQ(script.actions[3].line, 4);
    EXPECT_EQ(script.actions[4].target, "Canvas/Ok");
    EXPECT_EQ(script.actions[5].target, "main-menu");
}

TEST(InputScript, NamesTheLineOfAMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {"10 clik 1 2", "s.txt:1: unknown action \"clik\""},
        {"\nx click 1 2", "s.txt:2: expected a frame number, found \"x\""},
        {"5 click 1", "s.txt:1: \"click\" needs x and y"},
        {"5", "s.txt:1: expected an action after the frame number"},
        {"5 tap", "s.txt:1: \"tap\" needs an object name"},
        {"5 release", "s.txt:1: \"release\" needs a key name"},
        {"5 await A soon", "s.txt:1: \"await\" takes a number of frames, not \"soon\""},
        {"5 await A 0", "s.txt:1: \"await\" takes a number of frames, not \"0\""},
        {"5 await A 9 holding 4 Up", "s.txt:1: expected \"pressing\", found \"holding\""},
        {"5 await A 9 pressing Up", "s.txt:1: \"pressing\" needs the frames each key is held (2 or more)"},
        {"5 await A 9 pressing 40", "s.txt:1: \"pressing\" needs the keys to hold"},
        {"5 screenshot ../menu", "s.txt:1: a screenshot's name has only letters, digits, \"-\" and \"_\""},
    };
    for (auto [text, expected] : cases) {
        // A fresh script and error for each case, so a message left by an earlier one cannot pass
        // for this one.
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "s.txt", script, error));
        EXPECT_EQ(error, expected);
    }
}

}  // namespace
}  // namespace gv
