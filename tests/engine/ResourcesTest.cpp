// Templates built from authored JSON, and what happens when the data is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace gv {

class TemplateProbe : public Component {
public:
    int Value = 0;
    bool awokeWithChildren = false;
    void Load(const Fields& f) override { f.Read("Value", Value); }
    void Awake() override { awokeWithChildren = Owner().Find("TextBotHP") != nullptr; }
};
GV_REGISTER_COMPONENT(TemplateProbe);

namespace {

std::shared_ptr<ResourceLibrary> Library(const char* cardJson) {
    auto library = std::make_shared<ResourceLibrary>();
    library->Add("Prefabs/Cards/CardBase", Json::parse(R"({
        "name": "CardBase",
        "components": [{"class": "TemplateProbe", "Value": 1}],
        "children": [
            {"name": "ImageCharactor", "components": [{"class": "Image", "sprite": "blank"}]},
            {"name": "TextBotHP", "components": [{"class": "Text", "text": "0"}]}
        ]})"), "CardBase.json");
    library->Add("Prefabs/Cards/GoldCard", Json::parse(cardJson), "GoldCard.json");
    library->Finish();
    return library;
}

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
    EXPECT_FALSE(card->Find("Sparkle")->ActiveSelf());
    GameObject* second = w->GetResources().Instantiate("Prefabs/Cards/GoldCard");
    EXPECT_NE(second, card) << "every instantiation is a new copy";
}

TEST(Templates, AMissingTemplateLogsOneLineAndYieldsNone) {
    test::TestWorld w(1, Library(R"({"name": "GoldCard"})"));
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

TEST(Templates, TheGameDataLoads) {
    EXPECT_NO_THROW(ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR)->Finish());
}

TEST(Templates, FilesAreReadAtFirstUseAndABrokenOneIsNamedThereWithoutStoppingTheRest) {
    test::TempDir dir;
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir.Path() + "/" + name).parent_path());
        std::ofstream(dir.Path() + "/" + name) << text;
    };
    write("Prefabs/Good.json", R"({"name": "Good", "components": [{"class": "Text", "text": "hi"}]})");
    write("Prefabs/Bad.json", R"({"name": "Bad", "components": [)");
    write("Prefabs/Typo.json", R"({"components": [{"class": "Text", "fontSize": "big"}]})");
    auto library = ResourceLibrary::LoadDirectory(dir.Path());
    EXPECT_EQ(library->PathsUnder("Prefabs/").size(), 3u) << "listed without being read";
    test::TestWorld w(1, library);
    TestLogSink log;
    EXPECT_NE(w->GetResources().Instantiate("Prefabs/Good"), nullptr);
    EXPECT_EQ(w->GetResources().Instantiate("Prefabs/Bad"), nullptr);
    EXPECT_TRUE(log.Contains("Bad.json: not valid JSON"));
    EXPECT_EQ(w->GetResources().Instantiate("Prefabs/Typo"), nullptr);
    EXPECT_TRUE(log.Contains("Typo.json: key \"fontSize\""));
    EXPECT_THROW(library->Document("Prefabs/Bad"), DataError) << "the same error at every use";
    EXPECT_THROW(library->Finish(), DataError) << "the whole check still finds it";
}

}  // namespace
}  // namespace gv
