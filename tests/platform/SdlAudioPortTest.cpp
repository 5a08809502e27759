#include <gtest/gtest.h>

#include "platform/sdl/SdlAudioPort.h"
#include "presentation/SoundManager.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Every source the sound manager plays maps onto a synthesized sound of the same effect.
TEST(SdlAudioPort, SourceNamesMapOntoSynthesizedSounds) {
    EXPECT_EQ(SdlAudioPort::SoundName("SoundClick"), "Click");
    EXPECT_EQ(SdlAudioPort::SoundName("SoundPaperShown/2"), "PaperShown_2");
    EXPECT_EQ(SdlAudioPort::SoundName("BGM"), "BGM");
    auto library = test::GameLibrary();
    SoundManager manager;
    for (const auto& [source, clips] : manager.Sources)
        for (const std::string& clip : clips)
            EXPECT_NE(library->Document("sounds/effects/" + SdlAudioPort::SoundName(clip)), nullptr)
                << clip << " has no sound";
    EXPECT_NE(library->Document("sounds/music/" + manager.BGM), nullptr);
}

}  // namespace
}  // namespace gv
