#pragma once
// Small helpers for the save-file tests: raw file access in the test's data directory and
// writing a record the way the game would.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/SaveDataManager.h"
#include "support/TestWorld.h"

namespace gv::test {

// The key every save-file test uses, so a key set in the environment does not matter.
inline const std::string kTestKey = "0123456789abcdefFEDCBA9876543210";

inline std::string DataPath(TestWorld& w, const std::string& name) {
    return w.dir().File("data/" + name);
}

inline std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteRaw(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Files in the data directory whose name starts with prefix.
inline std::vector<std::string> FilesStartingWith(TestWorld& w, const std::string& prefix) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(w.dir().File("data"), ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
}

// Writes "data.json" holding this JSON text, encrypted as the game does.
inline void WriteRecordJson(TestWorld& w, const std::string& json) {
    WriteRaw(DataPath(w, "data.json"), SaveDataManager::Encrypt(json));
}

}  // namespace gv::test
