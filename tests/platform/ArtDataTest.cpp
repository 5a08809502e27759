// The game's pixel art: every picture must turn into the texture its author drew (rectangular
// grid, every character a colour of an existing palette), and the picture names documented for
// template authors in data/art/README.md must all exist, and all exist there.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Checks pictures held as JSON documents: rows of text in which each character names a palette
// entry. PictureFaults collects readable faults instead of stopping at the first, and leans on
// IsColour for the palette. Two tests run over the game's library, one feeding every path from
// Pictures to PictureFaults, the other comparing those paths with the names read from the README
// in both directions. The last test turns PictureFaults on small libraries built in memory, to
// show that it reports broken pictures and accepts a sound one.
bool IsColour(const Json& value) {
    if (!value.is_string()) return false;
    // regex_match must consume the whole string, so six or eight hex digits pass and "#10203",
    // with five, does not.
    static const std::regex hex("#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?");
    return std::regex_match(value.get<std::string>(), hex);
}

// The faults of one picture, empty when it is sound.
std::vector<std::string> PictureFaults(const ResourceLibrary& library, const std::string& path) {
    std::vector<std::string> faults;
    const Json* art = library.Document(path);
    if (!art || !art->is_object()) return {path + ": not an object"};
    if (!art->contains("palette") || !art->at("palette").is_string())
        faults.push_back(path + ": no palette name");
    // At this point an empty list means the palette name is a string, so reading it cannot throw.
    // Otherwise the pointer stays null and both palette branches below are passed over.
    const Json* palette =
        faults.empty() ? library.Document(art->at("palette").get<std::string>()) : nullptr;
    // The dot may be used in any picture without being in the palette, and a palette that defines
    // it is at fault.
    std::set<char> colours{'.'};
    if (faults.empty() &&
        (!palette || !palette->contains("colors") || !palette->at("colors").is_object())) {
        faults.push_back(path + ": palette \"" + art->at("palette").get<std::string>() +
                         "\" missing");
    } else if (palette) {
        for (auto& [key, value] : palette->at("colors").items()) {
            // A rejected entry is not added to the colours, so rows that use it are reported as
            // well, after this fault.
            if (key.size() != 1 || key == "." || !IsColour(value))
                faults.push_back(path + ": palette entry \"" + key + "\" is not a colour");
            else
                colours.insert(key[0]);
        }
    }
    // Returns early because the width is taken from row 0, which has to exist.
    if (!art->contains("pixels") || !art->at("pixels").is_array() || art->at("pixels").empty()) {
        faults.push_back(path + ": no rows of pixels");
        return faults;
    }
    const Json& rows = art->at("pixels");
    // Row 0 sets the width for the rest. If it is not a string the width is 0, and every later row
    // with text is reported as well.
    size_t width = rows[0].is_string() ? rows[0].get<std::string>().size() : 0;
    for (size_t y = 0; y < rows.size(); ++y) {
        if (!rows[y].is_string() || rows[y].get<std::string>().empty()) {
            faults.push_back(path + ": row " + std::to_string(y) + " is empty");
            continue;
        }
        const std::string row = rows[y].get<std::string>();
        if (row.size() != width)
            faults.push_back(path + ": row " + std::to_string(y) + " is " +
                             std::to_string(row.size()) + " wide, row 0 is " +
                             std::to_string(width));
        for (char c : row)
            if (!colours.count(c)) {
                faults.push_back(path + ": row " + std::to_string(y) + " uses '" + c +
                                 "', which its palette lacks");
                // One unknown character per row is enough; the next row is still checked.
                break;
            }
    }
    return faults;
}

std::vector<std::string> Pictures(const ResourceLibrary& library) {
    std::vector<std::string> names;
    for (const std::string& path : library.PathsUnder("art/"))
        if (path.rfind("art/palettes/", 0) != 0) names.push_back(path);
    return names;
}

// Picture names written as `folder/Name` in the list items ("- ...") of the names file.
std::set<std::string> DocumentedNames() {
    // If the file cannot be opened the loop reads nothing and the set stays empty, which the
    // test's minimum of 100 names turns into a failure.
    std::ifstream file(std::string(GV_SOURCE_DATA_DIR) + "/art/README.md");
    std::set<std::string> names;
    // Allows one lowercase folder and one slash, so a picture in a nested folder could not be
    // matched as documented. Group 1 leaves out the backticks.
    static const std::regex name("`([a-z]+/[A-Za-z0-9_]+)`");
    std::string line;
    while (std::getline(file, line)) {
        // The dash must be the first character of the line; indented items and running text are
        // passed over.
        if (line.rfind("- ", 0) != 0) continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), name);
             it != std::sregex_iterator(); ++it)
            names.insert((*it)[1]);
    }
    return names;
}

TEST(ArtData, EveryPictureIsARectangleOfPaletteColours) {
    auto library = test::GameLibrary();
    std::vector<std::string> pictures = Pictures(*library);
    // Without pictures the loop below would pass having checked nothing.
    ASSERT_FALSE(pictures.empty());
    for (const std::string& path : pictures)
        for (const std::string& fault : PictureFaults(*library, path)) ADD_FAILURE() << fault;
}

TEST(ArtData, NamesFileAndPicturesAgree) {
    auto library = test::GameLibrary();
    std::set<std::string> documented = DocumentedNames();
    ASSERT_GT(documented.size(), 100u) << "data/art/README.md lists no pictures";
    for (const std::string& name : documented) {
        // Pictures leaves palettes out, so a palette named in the list is not held against the
        // drawings either.
        if (name.rfind("palettes/", 0) == 0) continue;
        EXPECT_NE(library->Document("art/" + name), nullptr) << name << " is listed but not drawn";
    }
    // Cuts off the four characters of "art/", since the documented names start at the folder below
    // it.
    for (const std::string& path : Pictures(*library))
        EXPECT_TRUE(documented.count(path.substr(4)))
            << path.substr(4) << " is drawn but not listed";
}

// The check above is only worth something if it catches each way a picture goes wrong.
TEST(ArtData, CheckCatchesBrokenPictures) {
    struct Case {
        const char* what;
        Json picture;
        const char* fault;
    };
    // Plain strings in braces become a JSON array, while braces full of name and value pairs
    // become an object; the cases below rely on both.
    const Json rows = {"ab", "ba"};
    std::vector<Case> cases = {
        {"ragged rows", {{"palette", "art/palettes/p"}, {"pixels", {"ab", "a"}}}, "1 wide"},
        {"empty row", {{"palette", "art/palettes/p"}, {"pixels", {"ab", ""}}}, "row 1 is empty"},
        {"unknown colour", {{"palette", "art/palettes/p"}, {"pixels", {"ab", "az"}}}, "uses 'z'"},
        {"missing palette", {{"palette", "art/palettes/none"}, {"pixels", rows}}, "missing"},
        {"no pixels", {{"palette", "art/palettes/p"}, {"pixels", Json::array()}}, "no rows"},
        {"bad palette colour", {{"palette", "art/palettes/bad"}, {"pixels", rows}}, "not a colour"},
    };
    for (const Case& c : cases) {
        ResourceLibrary library;
        library.Add("art/palettes/p", Json{{"colors", {{"a", "#102030"}, {"b", "#10203040"}}}},
                    "p.json");
        library.Add("art/palettes/bad", Json{{"colors", {{"a", "#10203"}, {"b", "red"}}}},
                    "bad.json");
        library.Add("art/x", c.picture, "x.json");
        library.Finish();
        std::vector<std::string> faults = PictureFaults(library, "art/x");
        // Has to stop the test here, because faults[0] is read next.
        ASSERT_FALSE(faults.empty()) << c.what;
        // Looks at the first fault alone, so the order in PictureFaults counts: with the palette
        // missing, "ab" also yields an unknown colour, but after the "missing" fault.
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
    }
    // The counterpart: a check that complained about everything would pass the cases above. This
    // picture uses the dot and both colour lengths and must give no fault.
    ResourceLibrary sound;
    sound.Add("art/palettes/p", Json{{"colors", {{"a", "#102030"}, {"b", "#10203040"}}}}, "p.json");
    sound.Add("art/x", Json{{"palette", "art/palettes/p"}, {"pixels", {"a.b", "b.a"}}}, "x.json");
    sound.Finish();
    EXPECT_TRUE(PictureFaults(sound, "art/x").empty());
}

}  // namespace
}  // namespace gv
