// Templates built from authored JSON, and what happens when the data is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/StageCatalog.h"
#include "presentation/synth/SoundBank.h"
#include "support/TestWorld.h"

namespace gv {

// Builds object trees from JSON templates and checks either the tree or the text of the error.
// TemplateProbe is the component the templates name: it keeps the Value it was loaded with and
// notes whether a child already existed when it awoke. Library puts a fixed base card and the card
// under test into a ResourceLibrary, and a TestWorld on that library instantiates it by path. The
// last two tests read folders on disk instead, where a broken document surfaces as a DataError at
// its use or in Finish.
class TemplateProbe : public Component {
public:
    int Value = 0;
    bool awokeWithChildren = false;
    void Load(const Fields& f) override { f.Read("Value", Value); }
    // TextBotHP is authored in the base card alone, so finding it here shows that inherited
    // children are built before Awake, not just the card's own.
    void Awake() override { awokeWithChildren = Owner().Find("TextBotHP") != nullptr; }
};
// The "class" strings in the JSON below resolve through this registration; a name without one is
// refused, as the NoSuchClass case shows.
GV_REGISTER_COMPONENT(TemplateProbe);

namespace {

// Errors in cardJson leave this helper as exceptions, so a malformed card fails before any world
// or Instantiate is involved.
std::shared_ptr<ResourceLibrary> Library(const char* cardJson) {
    auto library = std::make_shared<ResourceLibrary>();
    library->Add("Prefabs/Cards/CardBase", Json::parse(R"({
        "name": "CardBase",
        "components": [{"class": "TemplateProbe", "Value": 1}],
        "children": [
            {"name": "ImageCharactor", "components": [{"class": "Image", "sprite": "blank"}]},
            {"name": "TextBotHP", "components": [{"class": "Text", "text": "0"}]}
        ]})"), "CardBase.json");
    // The last argument is the file name that error messages quote; the expected texts below rely
    // on "GoldCard.json".
    library->Add("Prefabs/Cards/GoldCard", Json::parse(cardJson), "GoldCard.json");
    library->Finish();
    return library;
}

// The merge traced: Value 1 becomes 5, the ImageCharactor sprite "blank" becomes "gold", TextBotHP
// keeps its "0" because the card never mentions it, and Sparkle is added as a new child.
TEST(Templates, ExtendABaseByChildNameAndComponentClass) {
    auto library = Library(R"({
        "base": "Prefabs/Cards/CardBase", "name": "GoldCard",
        "components": [{"class": "TemplateProbe", "Value": 5}],
        "children": [{"name": "ImageCharactor", "components": [{"class": "Image", "sprite": "gold"}]},
                     {"name": "Sparkle", "active": false}]})");
    test::TestWorld w(1, library);
    GameObject* card = w->GetResources().Instantiate("Prefabs/Cards/GoldCard");
    ASSERT_NE(card, nullptr);
    auto* probe = card->GetComponent<TemplateProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Value, 5);
    EXPECT_TRUE(probe->awokeWithChildren) << "Awake runs once the whole tree exists";
    EXPECT_EQ(card->Find("ImageCharactor")->GetComponent<Image>()->sprite, "gold");
    EXPECT_EQ(card->Find("TextBotHP")->GetComponent<Text>()->text, "0");
    // Find has to return inactive children too, since Sparkle is authored with active false.
    EXPECT_FALSE(card->Find("Sparkle")->ActiveSelf());
    GameObject* second = w->GetResources().Instantiate("Prefabs/Cards/GoldCard");
    EXPECT_NE(second, card) << "every instantiation is a new copy";
}

// A template is compiled at its first build: later builds make the same tree from the compiled
// form, and a document replaced in the library is built as it now reads.
TEST(Templates, EveryBuildMakesTheSameTreeAndAReplacedDocumentIsBuiltAnew) {
    auto library = Library(R"({
        "base": "Prefabs/Cards/CardBase", "name": "GoldCard", "position": [1, 2, 0],
        "components": [{"class": "TemplateProbe", "Value": 5},
                       {"class": "Image", "sprite": "gold", "enabled": false}],
        "children": [{"name": "Sparkle", "active": false, "scale": [2, 2, 1]}]})");
    test::TestWorld w(1, library);
    // Writes a tree as text, one line per object: path, active flag, x and y position, x scale,
    // then the component types with + or - for enabled. Children are pushed in order and popped
    // from the back, so siblings come out reversed, but alike for both trees. Field values are not
    // part of it, which is why Value and sprite are checked separately.
    auto shape = [](GameObject* card) {
        std::string text;
        std::vector<GameObject*> pending{card};
        while (!pending.empty()) {
            GameObject* at = pending.back();
            pending.pop_back();
            const Transform& t = at->GetTransform();
            text += at->Path() + (at->ActiveSelf() ? " on " : " off ") +
                    std::to_string(t.localPosition.x) + "," + std::to_string(t.localPosition.y) +
                    " x" + std::to_string(t.localScale.x) + " [";
            // typeid needs the dereferenced component to give its real class; the pointer's own
            // type would read the same for each of them.
            for (const auto& c : at->Components())
                text += std::string(typeid(*c).name()) + (c->Enabled() ? "+" : "-") + " ";
            text += "]\n";
            for (GameObject* child : at->Children()) pending.push_back(child);
        }
        return text;
    };
    GameObject* first = w->GetResources().Instantiate("Prefabs/Cards/GoldCard");
    GameObject* second = w->GetResources().Instantiate("Prefabs/Cards/GoldCard");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(shape(second), shape(first));
    EXPECT_EQ(second->GetComponent<TemplateProbe>()->Value, 5);
    EXPECT_EQ(second->GetComponent<Image>()->sprite, "gold");
    EXPECT_FALSE(second->GetComponent<Image>()->Enabled());
    EXPECT_FALSE(second->Find("Sparkle")->ActiveSelf());

    // Adding under a path already in use replaces the document. The new one names no base and no
    // children, so a surviving Sparkle or a Value of 5 would betray the old compiled form.
    library->Add(
        "Prefabs/Cards/GoldCard",
        Json::parse(
            R"({"name": "GoldCard", "components": [{"class": "TemplateProbe", "Value": 9}]})"),
        "GoldCard.json");
    library->Finish();
    GameObject* replaced = w->GetResources().Instantiate("Prefabs/Cards/GoldCard");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetComponent<TemplateProbe>()->Value, 9);
    EXPECT_EQ(replaced->Find("Sparkle"), nullptr);
}

// Fields kept by a compiled template look keys up in a table of their own: it must answer as
// the object does, for keys it has, keys it lacks and keys that differ by a letter or a length.
TEST(Templates, IndexedFieldsFindWhatTheObjectHolds) {
    Json object = Json::parse(R"({"Value": 1, "Values": 2, "value": 3, "": 4, "sprite": "a"})");
    // Both views read the one object because Find returns pointers: equality below means the same
    // member, not just an equal value, and null on both sides for a missing key.
    Fields plain(object, "f.json", "");
    Fields indexed(object, "f.json", "");
    indexed.Index();
    for (const char* key :
         {"Value", "Values", "value", "", "sprite", "Valu", "Valuex", "sprit", "color"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(indexed.Find(key), plain.Find(key));
    }
    Json notAnObject = Json::array({1, 2});
    // Indexing something that is not an object must be harmless and leave every lookup empty.
    Fields list(notAnObject, "f.json", "");
    list.Index();
    EXPECT_EQ(list.Find("Value"), nullptr);
}

TEST(Templates, AMissingTemplateLogsOneLineAndYieldsNone) {
    test::TestWorld w(1, Library(R"({"name": "GoldCard"})"));
    // Created after the library and world, so the one line counted is the one Instantiate logs.
    TestLogSink log;
    EXPECT_EQ(w->GetResources().Instantiate("Prefabs/Cards/NoSuchCard"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Prefabs/Cards/NoSuchCard"));
}

TEST(Templates, MalformedDataNamesTheFileTheKeyAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each expected text is a fragment of the message. The last case gives two numbers where three
    // are needed and shows that a nested object is named by its path, root/x.
    const Case cases[] = {
        {R"({"components": [{"class": "TemplateProbe", "Value": "five"}]})",
         "GoldCard.json: key \"Value\" in the root: expected an integer, found string"},
        {R"({"components": [{"class": "NoSuchClass"}]})", "key \"class\""},
        {R"({"base": "Prefabs/Cards/Nothing"})", "expected an existing template"},
        {R"({"children": [{"name": "x", "position": [1, 2]}]})",
         "key \"position\" in the root/x: expected an array of 3 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Library(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// Every authored file at once, as play would meet them one by one: a broken file fails here
// and not in a player's hands.
TEST(Templates, EveryAuthoredFileReads) {
    std::shared_ptr<ResourceLibrary> library = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    try {
        library->Finish();  // templates, pictures and the names of pictures, clips
        SoundBank::CheckDefinitions(*library);
        // StageCatalog::Get() is handed no library, so the world built on this one is made first
        // and lives through the check.
        test::TestWorld w(1, library);
        StageCatalog::Get().Validate();  // card tables, stages, stage groups
    } catch (const DataError& error) {
        // The first DataError ends the block, so one run reports one broken file.
        FAIL() << error.what();
    }
}

TEST(Templates, FilesAreReadAtFirstUseAndABrokenOneIsNamedWhereverItIsMet) {
    test::TempDir dir;
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir.Path() + "/" + name).parent_path());
        // The temporary stream closes at the end of the statement, so each file is complete on
        // disk before the library looks at it.
        std::ofstream(dir.Path() + "/" + name) << text;
    };
    write("Prefabs/Good.json",
          R"({"name": "Good", "components": [{"class": "Image", "sprite": "ui/Dot"}]})");
    write("Prefabs/Bad.json", R"({"name": "Bad", "components": [)");
    write("Prefabs/Typo.json", R"({"components": [{"class": "Text", "fontSize": "big"}]})");
    write(
        "Prefabs/Blank.json",
        R"({"name": "Blank", "children": [{"components": [{"class": "Image", "sprite": "ui/Dto"}]}]})");
    write("art/ui/Dot.json", R"({"palette": {"colors": {"x": "#ffffff"}}, "pixels": ["x"]})");
    auto library = ResourceLibrary::LoadDirectory(dir.Path());
    // Bad.json counts among the four although its JSON is cut short, which it could not if listing
    // parsed the files.
    EXPECT_EQ(library->PathsUnder("Prefabs/").size(), 4u) << "listed without being read";
    test::TestWorld w(1, library);
    EXPECT_NE(w->GetResources().Instantiate("Prefabs/Good"), nullptr);
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"Prefabs/Bad", "Bad.json: not valid JSON"},
        {"Prefabs/Typo", "Typo.json: key \"fontSize\""},
        {"Prefabs/Blank",
         "Blank.json: key \"sprite\": expected a picture under art/, found \"ui/Dto\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A failed first build must not leave something behind that makes the second one succeed
        // or return null.
        for (int use = 0; use < 2; ++use) {  // the same error at every use
            try {
                w->GetResources().Instantiate(c.path);
                ADD_FAILURE() << "built";
            } catch (const DataError& error) {
                EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                    << error.what();
            }
        }
    }
    EXPECT_THROW(library->Finish(), DataError) << "the whole check finds them too";
}

}  // namespace
}  // namespace gv
