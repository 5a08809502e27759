#pragma once
// TextTool: the text cache (the privacy policy), ".text" files in the same "cache" folder.

#include <string>

namespace gv::Orvane {

class TextTool {
  public:
    static inline const std::string EX_PRIVACY_POLICY = ".text";

    // Creates the cache directory when missing.
    TextTool();

    std::string resolvePath(const std::string& name) const;
    void saveText(const std::string& name, const std::string& text) const;
    // Empty text when there is no file or it cannot be read.
    std::string loadTextFromCache(const std::string& name) const;
    static void deleteAllCache();
};

}  // namespace gv::Orvane
