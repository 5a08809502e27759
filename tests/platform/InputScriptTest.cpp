#include <gtest/gtest.h>

#include "platform/sdl/InputScript.h"

namespace gv {
namespace {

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

TEST(InputScript, NamesTheLineOfAMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {"10 clik 1 2", "s.txt:1: unknown action \"clik\""},
        {"\nx click 1 2", "s.txt:2: expected a frame number, found \"x\""},
        {"5 click 1", "s.txt:1: \"click\" needs x and y"},
        {"5", "s.txt:1: expected an action after the frame number"},
    };
    for (auto [text, expected] : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "s.txt", script, error));
        EXPECT_EQ(error, expected);
    }
}

}  // namespace
}  // namespace gv
