// Every picture a template names is drawn: a misspelt name would show as an empty frame.
#include <gtest/gtest.h>

#include <functional>

#include "support/TestWorld.h"

namespace gv {
namespace {

// The fields of templates that hold a picture name.
bool IsPictureField(const std::string& key) {
    return key == "sprite" || key == "SpriteShow" || key == "ImageCardGray" || key == "ImageCardRed";
}

TEST(PictureNames, EveryPictureATemplateNamesExists) {
    auto library = test::GameLibrary();
    std::vector<std::string> missing;
    std::function<void(const Json&, const std::string&)> visit = [&](const Json& node,
                                                                      const std::string& path) {
        if (node.is_object()) {
            for (auto& [key, value] : node.items()) {
                if (IsPictureField(key) && value.is_string() && !value.get<std::string>().empty() &&
                    !library->Document("art/" + value.get<std::string>()))
                    missing.push_back(path + ": " + value.get<std::string>());
                visit(value, path);
            }
        } else if (node.is_array()) {
            for (const Json& item : node) visit(item, path);
        }
    };
    for (const std::string& path : library->PathsUnder("Prefabs/")) visit(*library->Document(path), path);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace gv
