#pragma once
// SaveDataManager: holds the one in-memory game record of the running World and writes it to
// "data.json" together with the stage-reward record. Every subsystem reads and changes
// SaveDataManager::Data() directly and calls SaveData() after a change.
//
// "data.json" is the record as compact JSON, encrypted with AES-256-ECB (PKCS#7) under the save
// key (SaveKey.h) and written as one line of Base64. Every write replaces the file atomically.
// The every-frame save writes at once when anything but the clock fields (LastTime, RVCoolTime)
// changed, and otherwise at most once a second: a frame that only moved the clock builds no
// text. The data is synced to the disk at most once a second, and at once by SaveNow (pause,
// quit, stage end). A record that cannot be decoded, decrypted or parsed is moved aside as
// "data.json.damaged-<UTC time>" and replaced by the last record that loaded cleanly
// ("data.json.bak", refreshed at every clean load) or, failing that, by a new record; a missing
// or empty "data.json" next to a good backup is restored from it too.

#include <optional>
#include <string>

#include "persistence/RecordFile.h"
#include "persistence/RecordJson.h"
#include "persistence/SaveData.h"
#include "progression/AchievementData.h"

namespace gv {

class ICrypto;

class SaveDataManager {
public:
    static constexpr const char* kFileName = "data.json";
    static constexpr const char* kBackupName = "data.json.bak";
    // The longest wait for a rewarded video, in seconds.
    static constexpr double kMaxCoolTime = 600;

    // The game record of the current World.
    static gv::SaveData& Data();
    // Reads the three files (called once by the splash screen).
    static void LoadGameData();
    // Writes the game record and the stage-reward record (nothing before LoadGameData, so a
    // blank record never replaces the player's).
    static void SaveData();
    // Writes both records now if their bytes changed, clock included, synced (pause, quit,
    // stage end).
    static void SaveNow();
    // Takes the whole seconds elapsed since LastTime off RVCoolTime (none for a stamp in the
    // future), keeps it within one cooldown, then saves.
    static void CalcaulateCoolTime();
    // Text -> Base64 ciphertext under the save key ("" when no cipher is installed).
    static std::string Encrypt(const std::string& toEncrypt);
    // Base64 ciphertext -> text; "" when it is not a record under the save key.
    static std::string Decrypt(const std::string& toDecrypt);

    // Syncs everything saved so far to the disk (pause and quit).
    static void FlushToDisk();
    // While a stage's journal is written, every settled turn's line holds the gold and enchant
    // stones at once, so the record takes a change of those alone like the clock: at most once
    // a second (and at the stage's end, pause and quit). Other progress is written at once.
    static void SetTakingsJournaled(bool journaled);
    // Sets LastTime to the current local time.
    static void StampLastTime();
    // The every-frame save: StampLastTime, then SaveData, on one reading of the clock (in the
    // browser each reading is a call out to JavaScript).
    static void StampAndSave();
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
    // Local date-time text with its UTC offset ("2026-12-23 13:49:48 +0100"), and back; the
    // reader also takes the common local "12/23/2026 1:49:48 PM".
    static std::string FormatLocalTime(double utcSeconds);
    static std::optional<double> ParseLocalTime(const std::string& text);

    // Per-World state behind the static operations.
    gv::SaveData data;
    RecordFile file{kFileName};
    RecordFile backup{kBackupName};
    std::optional<std::string> key;
    double lastWrite = -1e300;
    double stampedSecond = -1;
    // What the files hold, to tell a frame with news from one that only moved the clock.
    std::optional<gv::SaveData> written;
    std::optional<AchievementData> writtenRewards;
    bool loaded = false;
    bool reportedNoCipher = false;
    // The last write of the record failed: the player has been told, and it is retried once a
    // second, not every frame.
    bool writeFailing = false;
    bool takingsJournaled = false;

  private:
    // now: the clock as the caller read it this moment; read here when not given.
    static void Save(bool force, std::optional<double> now = std::nullopt);
    static void StampLastTimeAt(double utcNow);
    static void KeepDamagedBackup(IFiles& files, const std::string& backupText, bool restored,
                                  const std::string& why);
    static std::optional<gv::SaveData> Decode(const std::string& fileText, std::string& why);
    static ICrypto* Cipher();
    static const std::string& Key();
};

}  // namespace gv
