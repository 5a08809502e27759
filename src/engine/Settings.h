#pragma once
// Settings: values supplied with the build (keys of outside services, the save-file key, the
// service address), read from data/settings.json with documented defaults; each can be
// overridden by an environment variable GLOOMVAULT_<KEY IN UPPER SNAKE CASE>, e.g. saveKey by
// GLOOMVAULT_SAVE_KEY. Values are never logged: several are secrets.

#include <string>

namespace gv {

class World;

class Settings {
public:
    // The settings of the World, read from its library on first use.
    static Settings& Of(World& world);

    // The value of key; fallback when neither the file nor the environment has it.
    std::string Get(const std::string& key, const std::string& fallback = "") const;
    // Whether the environment or the file gives key a value.
    bool Has(const std::string& key) const { return !Get(key).empty(); }
    int GetInt(const std::string& key, int fallback) const;
    // The environment variable that overrides key.
    static std::string EnvironmentName(const std::string& key);

    World* world = nullptr;
};

}  // namespace gv
