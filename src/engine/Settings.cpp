/*
 * Looks up a setting by key, first in the environment, then in the library's "settings" document,
 * then in the caller's fallback. The lookup is repeated on each call, so nothing is cached here.
 */
#include "engine/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/Resources.h"
#include "engine/World.h"

namespace gv {

Settings& Settings::Of(World& world) {
    Settings& settings = world.Service<Settings>();
    settings.world = &world;
    return settings;
}

std::string Settings::EnvironmentName(const std::string& key) {
    std::string name = "GLOOMVAULT_";
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        // An underscore goes only between a lower-case letter and a capital: "apiURL" ends in
        // API_URL, but "key2Name" in KEY2NAME.
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(key[i - 1]))) name += '_';
        name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return name;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
    // An environment variable set to empty text counts as not set.
    if (const char* env = std::getenv(EnvironmentName(key).c_str()); env && *env) return env;
    const ResourceLibrary* library = world ? world->GetResources().Library() : nullptr;
    const Json* file = library ? library->Document("settings") : nullptr;
    if (file && file->is_object() && file->contains(key)) {
        const Json& value = file->at(key);
        if (value.is_string()) return value.get<std::string>();
        if (value.is_number_integer()) return std::to_string(value.get<long long>());
    }
    // Reached too when the file holds another type, such as a boolean or a fraction.
    return fallback;
}

int Settings::GetInt(const std::string& key, int fallback) const {
    std::string text = Get(key);
    int value = fallback;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12px", " 12" and empty text give the
    // fallback.
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace gv
