/*
 * Holds the preferences as one JSON object, loaded in the constructor and written back whole by
 * Save. Changes only set a flag until then.
 */
#include "platform/files/FilePrefs.h"

#include <ctime>

#include "engine/Log.h"

namespace gv {

FilePrefs::FilePrefs(IFiles& files, std::string name) : files(files), fileName(std::move(name)) {
    auto text = files.Read(fileName);
    if (!text) return;
    // With exceptions off, bad text gives a discarded value; the object test refuses that as well
    // as valid JSON of another kind, such as a list.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        values = std::move(parsed);
        return;
    }
    // Never lose the player's file: keep it aside under a name of its own (a second damaged file
    // must not replace the first one kept) and start empty.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    std::string base = fileName + ".damaged-" + stamp;
    std::string aside = base;
    // The stamp counts whole seconds, so a name may be taken: the next ones tried end in "-2",
    // then "-3".
    for (int n = 2; files.Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    files.Rename(fileName, aside);
    Log::Error("Preferences " + files.Root() + "/" + fileName + " could not be read; kept as " +
               aside + ", starting with empty preferences");
}

bool FilePrefs::HasKey(const std::string& key) const { return values.contains(key); }

std::string FilePrefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    // A value of another type gives the fallback, where get alone would throw.
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int FilePrefs::GetInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    // A stored 2.0 is not an integer and gives the fallback, while GetFloat accepts 2 as well as
    // 2.0.
    return it != values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float FilePrefs::GetFloat(const std::string& key, float fallback) const {
    auto it = values.find(key);
    return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}

void FilePrefs::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    changed = true;
}

void FilePrefs::SetInt(const std::string& key, int value) {
    values[key] = value;
    changed = true;
}

void FilePrefs::SetFloat(const std::string& key, float value) {
    values[key] = value;
    changed = true;
}

void FilePrefs::DeleteKey(const std::string& key) {
    // Deleting a missing key leaves the flag alone, so it causes no write.
    if (values.erase(key) > 0) changed = true;
}

void FilePrefs::DeleteAll() {
    values = nlohmann::json::object();
    changed = true;
}

void FilePrefs::Save() {
    if (!changed) return;
    // Invalid UTF-8 in a value is replaced, where the default handler would throw. A failed write
    // keeps the flag set, so the next Save tries again.
    if (files.Write(fileName, values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        changed = false;
}

}  // namespace gv
