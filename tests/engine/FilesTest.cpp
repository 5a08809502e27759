// The private data directory and the preference store on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "platform/files/DiskFiles.h"
#include "platform/files/FilePrefs.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

TEST(DiskFiles, WritesReplaceWholeFilesAndLeaveNoTemporaryBehind) {
    test::TempDir dir;
    DiskFiles files(dir.Path());
    ASSERT_TRUE(files.Write("data.json", "first"));
    ASSERT_TRUE(files.Write("data.json", "second", true));
    EXPECT_EQ(files.Read("data.json"), "second");
    EXPECT_FALSE(std::filesystem::exists(dir.File("data.json.tmp")));
    // A file that does not exist reads as no value, which callers can tell from an empty file.
    EXPECT_FALSE(files.Read("absent.json").has_value());
    ASSERT_TRUE(files.MakeDirectory("cache"));
    EXPECT_TRUE(files.Write("cache/a.png", "png"));
}

TEST(DiskFiles, RefusesNamesThatLeaveTheDirectory) {
    test::TempDir dir;
    // The root is one level below the temporary directory, so a write to "../escape" that got
    // through would land where the last check looks for it.
    DiskFiles files(dir.Path() + "/inner");
    TestLogSink log;
    // "cache/../../x" enters one folder and climbs two, ending above the root. "./data.json" would
    // stay inside but is refused as well, so callers must pass plain relative names.
    for (const char* name : {"../escape", "/etc/passwd", "cache/../../x", "", "./data.json"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.Write(name, "x"));
        EXPECT_FALSE(files.Read(name).has_value());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("escape")));
}

// The sync runs on the writer thread: each write is whole on disk when it returns (what a killed
// game finds), files replaced or removed before their sync are no error, and Flush waits.
TEST(DiskFiles, DurableWritesAreInPlaceAtOnceWhileTheirSyncsRunBehind) {
    test::TempDir dir;
    // Declared outside the block so that it outlives the DiskFiles and also catches what is logged
    // while that object shuts down.
    TestLogSink log;
    {
        DiskFiles files(dir.Path());
        ASSERT_TRUE(files.MakeDirectory("replays"));
        // The rounds mix durable and plain writes over seven journals, removing some at once.
        // Round 6 writes replays/6.journal durably and deletes it straight away, so its sync may
        // find no file; data.json is replaced in each round while earlier syncs may still be
        // waiting.
        for (int i = 0; i < 200; ++i) {
            const std::string bytes = "record " + std::to_string(i);
            ASSERT_TRUE(files.Write("data.json", bytes, true));
            // Reads through a separate stream, not through DiskFiles, so the bytes must really be
            // in the file and not just in some pending queue.
            std::ifstream onDisk(dir.File("data.json"));
            std::string seen;
            std::getline(onDisk, seen);
            ASSERT_EQ(seen, bytes);
            const std::string other = "replays/" + std::to_string(i % 7) + ".journal";
            ASSERT_TRUE(files.Write(other, bytes, i % 2 == 0));
            if (i % 3 == 0) files.Remove(other);
        }
        files.Flush();
        ASSERT_TRUE(files.Write("data.json", "last", true));
    }  // ends with a sync still queued
    EXPECT_EQ(log.Count("Could not"), 0);
    EXPECT_EQ(DiskFiles(dir.Path()).Read("data.json"), "last");
}

TEST(FilePrefs, ValuesSurviveARestartAndADamagedFileIsKeptAside) {
    test::TempDir dir;
    {
        DiskFiles files(dir.Path());
        FilePrefs prefs(files);
        prefs.SetString("orvaneUUID", "abc");
        prefs.SetInt("GDPRAgreement", 1);
        prefs.SetFloat("volume", 0.5f);
        // The end of this block destroys both objects, which stands for quitting the game; the
        // next block can learn the values from disk alone.
        prefs.Save();
    }
    {
        DiskFiles files(dir.Path());
        FilePrefs prefs(files);
        EXPECT_EQ(prefs.GetString("orvaneUUID"), "abc");
        EXPECT_EQ(prefs.GetInt("GDPRAgreement"), 1);
        EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
        // The key holds the string "abc", so asking for an int gives the fallback, 9.
        EXPECT_EQ(prefs.GetInt("orvaneUUID", 9), 9) << "a value of another type reads as absent";
        EXPECT_FALSE(prefs.HasKey("missing"));
    }
    std::ofstream(dir.File("prefs.json")) << "{not json";
    // Has to exist before the store reads the damaged file, or the message about it would be
    // missed.
    TestLogSink log;
    DiskFiles files(dir.Path());
    FilePrefs prefs(files);
    EXPECT_FALSE(prefs.HasKey("orvaneUUID"));
    bool kept = false;
    // rfind with position 0 tests whether the name starts with the prefix; whatever follows the
    // last dash is left open.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        kept = kept || e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0;
    EXPECT_TRUE(kept);
    EXPECT_TRUE(log.Contains("prefs.json"));
}

}  // namespace
}  // namespace gv
