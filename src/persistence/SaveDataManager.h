#pragma once
// SaveDataManager: holds the one in-memory game record of the running World and writes it to
// "data.json" together with the stage-reward record. Every subsystem reads and changes
// SaveDataManager::Data() directly and calls SaveData() after a change.
//
// "data.json" is the record as compact JSON, encrypted with AES-256-ECB (PKCS#7) under the save
// key (SaveKey.h) and written as one line of Base64. Every write replaces the file atomically;
// a save whose bytes did not change touches no file, and the data is flushed to the disk at
// most once a second (and on FlushToDisk, for pause and quit), so the every-frame save stays
// cheap. A record that cannot be decoded, decrypted or parsed is moved aside as
// "data.json.damaged-<UTC time>" and replaced by the last record that loaded cleanly
// ("data.json.bak", refreshed at every clean load) or, failing that, by a new record; a missing
// or empty "data.json" next to a good backup is restored from it too.

#include <optional>
#include <string>

#include "persistence/RecordFile.h"
#include "persistence/RecordJson.h"
#include "persistence/SaveData.h"

namespace gv {

class ICrypto;

class SaveDataManager {
public:
    static constexpr const char* kFileName = "data.json";
    static constexpr const char* kBackupName = "data.json.bak";

    // The game record of the current World.
    static gv::SaveData& Data();
    // Reads the three files (called once by the splash screen).
    static void LoadGameData();
    // Writes the game record and the stage-reward record (nothing before LoadGameData, so a
    // blank record never replaces the player's).
    static void SaveData();
    // Takes the whole seconds elapsed since LastTime off RVCoolTime, then saves.
    static void CalcaulateCoolTime();
    // Text -> Base64 ciphertext under the save key ("" when no cipher is installed).
    static std::string Encrypt(const std::string& toEncrypt);
    // Base64 ciphertext -> text; "" when it is not a record under the save key.
    static std::string Decrypt(const std::string& toDecrypt);

    // Syncs everything saved so far to the disk (pause and quit).
    static void FlushToDisk();
    // Sets LastTime to the current local time.
    static void StampLastTime();
    // Replaces the save key of the current World (settings and tests); never logged.
    static void SetKey(const std::string& key);

    // A new record: the defaults, with LastTime now.
    static gv::SaveData NewRecord();
    // The record as the file's JSON text (before encryption), written without a tree.
    static std::string ToJsonText(const gv::SaveData& data);
    // The same record as a JSON tree (tools and checks); dumps to the same text.
    static OrderedJson ToJson(const gv::SaveData& data);
    // Parses a record's JSON text tolerantly; throws RecordError when it is not one.
    static gv::SaveData FromJsonText(const std::string& text);
    // Repairs gold outside 0 ... 1000000000: negative becomes its absolute value, then the cap.
    static int ClampGold(long long gold);
    // Local date-time text with its UTC offset ("2026-12-23 13:49:48 +0100"), and back.
    static std::string FormatLocalTime(double utcSeconds);
    static std::optional<double> ParseLocalTime(const std::string& text);

    // Per-World state behind the static operations.
    gv::SaveData data;
    RecordFile file{kFileName};
    RecordFile backup{kBackupName};
    std::optional<std::string> key;
    double lastSync = -1e300;
    bool loaded = false;
    bool reportedNoCipher = false;

private:
    static std::optional<gv::SaveData> Decode(const std::string& fileText, std::string& why);
    static ICrypto* Cipher();
    static const std::string& Key();
};

}  // namespace gv
