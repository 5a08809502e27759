/*
 * Stores texts as files in the folder shared with the picture cache. Loading and saving both go
 * through resolvePath and the World's file port, and failures show up in the log and not as
 * exceptions or result codes.
 */
#include "service/TextTool.h"

#include "engine/World.h"
#include "service/ImageTool.h"
#include "service/Logger.h"

namespace gv::Orvane {

// The picture cache's constructor makes the shared directory.
TextTool::TextTool() {
    ImageTool tool;
}

std::string TextTool::resolvePath(const std::string& name) const {
    // The name is not checked here, so callers test IsCacheableName before they use the path;
    // "policy" ends in "policy.text".
    return ImageTool::CACHE_DIR + ImageTool::SLASH + name + EX_PRIVACY_POLICY;
}

void TextTool::saveText(const std::string& name, const std::string& text) const {
    IFiles* files = World::Current().Files();
    // The order matters: name and port are tested before Write, so a missing port is not
    // dereferenced.
    if (!ImageTool::IsCacheableName(name) || !files || !files->Write(resolvePath(name), text))
        Logger::error("Save cache text FAIL.");
}

std::string TextTool::loadTextFromCache(const std::string& name) const {
    IFiles* files = World::Current().Files();
    std::string path = resolvePath(name);
    if (!ImageTool::IsCacheableName(name) || !files || !files->Exists(path)) {
        Logger::debug("There is no cached file.");
        return {};
    }
    std::optional<std::string> text = files->Read(path);
    // An unreadable file is logged as an error and a missing one as debug, but the caller gets
    // empty text for both.
    if (!text) {
        Logger::error("Cached file load FAIL");
        return {};
    }
    return *text;
}

void TextTool::deleteAllCache() {
    ImageTool::deleteAllCache();
}

}  // namespace gv::Orvane
