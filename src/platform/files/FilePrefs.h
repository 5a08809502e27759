#pragma once
// FilePrefs: the key-value preference store, kept as one JSON object in "prefs.json" of the
// data directory. Values are held in memory; Save() writes them when something changed.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Ports.h"

namespace gv {

class FilePrefs : public IPrefs {
public:
    explicit FilePrefs(IFiles& files, std::string fileName = "prefs.json");

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;

private:
    IFiles& files;
    std::string fileName;
    nlohmann::json values = nlohmann::json::object();
    bool changed = false;
};

}  // namespace gv
