/*
 * Keeps the player's game record on disk: the record is turned into compact JSON, encrypted,
 * encoded as Base64 and written to one file, and loading runs the same steps backwards. The static
 * functions share one instance, the service held by the current World, which also remembers the
 * record last known to be on disk and when a write was last tried. Loading must come first,
 * because saving does nothing until it has run. A main file that is lost or damaged is replaced
 * from a backup, which is refreshed only from a main file that decoded. Saving may be called every
 * frame: it compares the record with the last written one and decides whether a write is due.
 */
#include "persistence/SaveDataManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "persistence/ICrypto.h"
#include "persistence/SaveKey.h"
#include "persistence/SaveProblemNotice.h"
#include "persistence/SkillDataManager.h"
#include "persistence/SoundDataManager.h"
#include "presentation/SoundManager.h"
#include "progression/AchievementDataManager.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"

namespace gv {

namespace {

// World::Current() is used here, while Save and the other calls that may come without a World ask
// CurrentOrNull themselves and return early.
SaveDataManager& State() {
    return World::Current().Service<SaveDataManager>();
}

// Base64 readers commonly accept a line break or spaces around the text (an editor adds one at
// the end); a record that only gained those is not damaged.
std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(kSpace);
    // Text that is empty or all blanks gives an empty view. Only the two ends are trimmed, so
    // white space inside the text still makes Base64Decode refuse it.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// "12/23/2026 1:49:48 PM": the common month-first form, in local time.
std::optional<double> ParseMonthFirstTime(const std::string& text) {
    std::tm tm{};
    // Two letters and the terminator. When only one letter matches, the second stays zero and the
    // AM/PM comparison below fails.
    char half[3] = {};
    // %n stores how many characters were read and does not count as a conversion, hence 7 and not
    // 8. Comparing it with the text's size refuses anything left after the AM or PM.
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2[APMapm]%n", &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_year, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, half, &consumed) != 7 ||
        static_cast<size_t>(consumed) != text.size())
        return std::nullopt;
    std::string h{static_cast<char>(std::toupper(static_cast<unsigned char>(half[0]))),
                  static_cast<char>(std::toupper(static_cast<unsigned char>(half[1])))};
    if ((h != "AM" && h != "PM") || tm.tm_hour < 1 || tm.tm_hour > 12 || tm.tm_mon < 1 ||
        tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31)
        return std::nullopt;
    // 12 counts as hour 0 of its half: 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
    tm.tm_hour = tm.tm_hour % 12 + (h == "PM" ? 12 : 0);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // A negative value lets mktime work out whether daylight saving was in force on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<double>(t);
}

// Key order matters: it must match the entry that ToJsonText writes, or the two forms of the
// record differ.
OrderedJson WeaponJson(const WeaponEntry& e) {
    OrderedJson j;
    j["IsPurchased"] = e.IsPurchased;
    j["IsUnlocked"] = e.IsUnlocked;
    j["Level"] = e.Level;
    return j;
}

OrderedJson SkinJson(const SkinEntry& e) {
    OrderedJson j;
    j["IsPurchased"] = e.IsPurchased;
    j["Level"] = e.Level;
    return j;
}

// A list of entries: each element an object read like the record itself; a short list is
// filled up to the record's size so every catalogue position has its entry.
template <class Entry, class ReadEntry>
void ReadEntries(const OrderedJson& record, const char* key, std::vector<Entry>& out,
                 size_t minimum, ReadEntry readEntry) {
    // A missing or null list leaves the entries that the caller already had.
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return;
    if (!it->is_array()) throw RecordError(std::string("key \"") + key + "\": expected a list");
    std::vector<Entry> entries;
    for (const OrderedJson& e : *it) {
        if (!e.is_object())
            throw RecordError(std::string("key \"") + key + "\": expected a list of objects");
        // Each entry starts from its defaults, so a key missing inside it means not purchased or
        // level 0.
        Entry entry;
        readEntry(e, entry);
        entries.push_back(entry);
    }
    // Grows only: 8 stored weapons become 10, the last two with default values, while a longer
    // list keeps all its entries.
    if (entries.size() < minimum) entries.resize(minimum);
    // Assigned last, so a RecordError on the way leaves the caller's list untouched.
    out = std::move(entries);
}

}  // namespace

// The live record itself: callers change it in place, and the next Save finds the change by
// comparing it with the last written copy.
gv::SaveData& SaveDataManager::Data() {
    return State().data;
}

// Null when no adapter is installed, which each user in this file checks for.
ICrypto* SaveDataManager::Cipher() {
    return World::Current().Port<ICrypto>();
}

// The setting is read on first use and then kept, so a later change of the setting has no effect
// in this run unless SetKey is called.
const std::string& SaveDataManager::Key() {
    SaveDataManager& state = State();
    if (!state.key) state.key = SaveKeySetting();
    return *state.key;
}

// Writes nothing itself; the new key is used from the next encryption or decryption on.
void SaveDataManager::SetKey(const std::string& key) {
    State().key = key;
}

// Brings gold into 0 to kMaxGold. A negative amount becomes its magnitude, so -250 gives 250, and
// 5000000000 gives 1000000000. LLONG_MIN has no positive counterpart and negating it would
// overflow, so it is replaced by LLONG_MAX first.
int SaveDataManager::ClampGold(long long gold) {
    if (gold < 0) gold = gold == LLONG_MIN ? LLONG_MAX : -gold;
    return gold > gv::SaveData::kMaxGold ? gv::SaveData::kMaxGold : static_cast<int>(gold);
}

// Local time with its offset from UTC, such as "2026-12-23 13:49:48 +0900". The offset lets
// ParseLocalTime find the same instant after the player has changed time zone. Fractions of a
// second are dropped.
std::string SaveDataManager::FormatLocalTime(double utcSeconds) {
    std::time_t t = static_cast<std::time_t>(std::floor(utcSeconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[48];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S %z", &tm);
    return buffer;
}

// Reads what FormatLocalTime writes; text that does not fit that form to its last character is
// tried in the month-first form, and nullopt means that neither fits.
std::optional<double> SaveDataManager::ParseLocalTime(const std::string& text) {
    std::tm tm{};
    char sign = 0;
    int offsetHours = 0, offsetMinutes = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d %c%2d%2d%n", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &sign, &offsetHours,
                    &offsetMinutes, &consumed) != 9 ||
        static_cast<size_t>(consumed) != text.size() || (sign != '+' && sign != '-'))
        return ParseMonthFirstTime(text);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // The fields are first taken as if they were UTC, then the offset is removed. "13:49:48 +0900"
    // has an offset of 32400 seconds and gives 04:49:48 UTC; a negative offset moves the time
    // later instead.
    double offset = (offsetHours * 3600.0 + offsetMinutes * 60.0) * (sign == '-' ? -1 : 1);
    return static_cast<double>(timegm(&tm)) - offset;
}

// Also the starting point of FromJsonText, so these values stand in for keys that a stored record
// lacks. Without a World the default skills are used and LastTime stays empty.
gv::SaveData SaveDataManager::NewRecord() {
    gv::SaveData record;
    World* world = World::CurrentOrNull();
    // A new player starts with the skills of the setting "newRecordSkills" in the slots
    // (catalogue positions; by default healing, the shield and the blast): few find the skill
    // screen before the second stage, and the stages are balanced for a player who has them.
    std::string skills = world ? Settings::Of(*world).Get("newRecordSkills", "0,1,3") : "0,1,3";
    std::vector<int> slots;
    for (size_t at = 0; at < skills.size() && slots.size() < record.EquipedSkillIndex.size();) {
        // With no further comma, find gives npos and min turns it into the end of the text, so the
        // last piece is read like the others.
        size_t comma = std::min(skills.find(',', at), skills.size());
        int position = -1;
        auto [end, ec] = std::from_chars(skills.data() + at, skills.data() + comma, position);
        // The whole piece must be a number of 0 or more. Other pieces, including empty ones and
        // those with a space, are dropped and later ones move up: "0,,3" gives 0, 3, -1.
        if (ec == std::errc() && end == skills.data() + comma && position >= 0)
            slots.push_back(position);
        at = comma + 1;
    }
    // Slots without a skill hold -1.
    slots.resize(record.EquipedSkillIndex.size(), -1);
    record.EquipedSkillIndex = slots;
    if (world) record.LastTime = FormatLocalTime(world->Clock().UtcNow());
    return record;
}

void SaveDataManager::StampLastTime() {
    StampLastTimeAt(World::Current().Clock().UtcNow());
}

// One clock reading serves both the stamp and the save, so the time in the record and the write
// spacing agree.
void SaveDataManager::StampAndSave() {
    World* world = World::CurrentOrNull();
    if (!world) return;
    double now = world->Clock().UtcNow();
    StampLastTimeAt(now);
    Save(false, now);
}

void SaveDataManager::StampLastTimeAt(double utcNow) {
    SaveDataManager& state = State();
    // Whole seconds, so all the frames of one second compare equal and format the text once. An
    // empty LastTime is filled even within the same second, as the record may have been replaced
    // since.
    double now = std::floor(utcNow);
    // The text only changes once a second; formatting local time every frame is not free.
    if (now == state.stampedSecond && !state.data.LastTime.empty()) return;
    state.stampedSecond = now;
    state.data.LastTime = FormatLocalTime(now);
}

// The form that is encrypted and stored. Keys must keep the order of the fields in the record and
// match ToJson key for key; a new field has to be added here, in ToJson and in FromJsonText, or it
// is lost on the next load.
std::string SaveDataManager::ToJsonText(const gv::SaveData& d) {
    std::string out;
    // Room set aside at once to avoid repeated growth; it is no limit on the length.
    out.reserve(1200);
    CompactJsonWriter j(out);
    j.BeginObject();
    j.Bool("IsClearTutorial", d.IsClearTutorial);
    j.Int("ClearStageIndex", d.ClearStageIndex);
    j.Int("Gold", d.Gold);
    j.Int("Cash", d.Cash);
    j.Int("Enchant", d.Enchant);
    j.Int("AccumulateGold", d.AccumulateGold);
    j.Int("HealthLevel", d.HealthLevel);
    j.Int("SpellDmgLevel", d.SpellDmgLevel);
    j.Int("DeathLevel", d.DeathLevel);
    j.Int("EquipedWeaponIndex", d.EquipedWeaponIndex);
    j.Int("EquipedSkinIndex", d.EquipedSkinIndex);
    j.Ints("EquipedSkillIndex", d.EquipedSkillIndex);
    j.BeginArray("Weapons");
    for (const WeaponEntry& e : d.Weapons) {
        j.BeginObject();
        j.Bool("IsPurchased", e.IsPurchased);
        j.Bool("IsUnlocked", e.IsUnlocked);
        j.Int("Level", e.Level);
        j.EndObject();
    }
    j.EndArray();
    j.BeginArray("Skins");
    for (const SkinEntry& e : d.Skins) {
        j.BeginObject();
        j.Bool("IsPurchased", e.IsPurchased);
        j.Int("Level", e.Level);
        j.EndObject();
    }
    j.EndArray();
    j.Bool("HasUnlockWeapon", d.HasUnlockWeapon);
    j.Bool("HasUnlockRobe", d.HasUnlockRobe);
    j.Bool("HasInfinityStageUnlock", d.HasInfinityStageUnlock);
    j.Bool("UnlockInfinityStage1", d.UnlockInfinityStage1);
    j.Bool("UnlockInfinityStage2", d.UnlockInfinityStage2);
    j.Bool("UnlockInfinityStage3", d.UnlockInfinityStage3);
    j.Float("RVCoolTime", d.RVCoolTime);
    j.Float("RVWatchCount", d.RVWatchCount);
    j.String("LastTime", d.LastTime);
    j.EndObject();
    return out;
}

// The same record as a JSON tree, with the keys and order of ToJsonText.
OrderedJson SaveDataManager::ToJson(const gv::SaveData& d) {
    OrderedJson j;
    j["IsClearTutorial"] = d.IsClearTutorial;
    j["ClearStageIndex"] = d.ClearStageIndex;
    j["Gold"] = d.Gold;
    j["Cash"] = d.Cash;
    j["Enchant"] = d.Enchant;
    j["AccumulateGold"] = d.AccumulateGold;
    j["HealthLevel"] = d.HealthLevel;
    j["SpellDmgLevel"] = d.SpellDmgLevel;
    j["DeathLevel"] = d.DeathLevel;
    j["EquipedWeaponIndex"] = d.EquipedWeaponIndex;
    j["EquipedSkinIndex"] = d.EquipedSkinIndex;
    j["EquipedSkillIndex"] = d.EquipedSkillIndex;
    // An ordered_json object keeps its members in a vector, so adding a key can move them and
    // leave this reference dangling. The weapons are therefore filled in before "Skins" is added.
    OrderedJson& weapons = j["Weapons"] = OrderedJson::array();
    for (const WeaponEntry& e : d.Weapons) weapons.push_back(WeaponJson(e));
    OrderedJson& skins = j["Skins"] = OrderedJson::array();
    for (const SkinEntry& e : d.Skins) skins.push_back(SkinJson(e));
    j["HasUnlockWeapon"] = d.HasUnlockWeapon;
    j["HasUnlockRobe"] = d.HasUnlockRobe;
    j["HasInfinityStageUnlock"] = d.HasInfinityStageUnlock;
    j["UnlockInfinityStage1"] = d.UnlockInfinityStage1;
    j["UnlockInfinityStage2"] = d.UnlockInfinityStage2;
    j["UnlockInfinityStage3"] = d.UnlockInfinityStage3;
    // A plain conversion to double would show the float's rounding: 0.1f would be stored as
    // 0.10000000149011612 instead of 0.1.
    j["RVCoolTime"] = FloatForJson(d.RVCoolTime);
    j["RVWatchCount"] = FloatForJson(d.RVWatchCount);
    j["LastTime"] = d.LastTime;
    return j;
}

// Throws RecordError when the text is not an object or a value has the wrong kind; Decode turns
// that into a reason.
gv::SaveData SaveDataManager::FromJsonText(const std::string& text) {
    OrderedJson j = ParseObject(text);
    // A record without LastTime gets the present time here, so its cooldown is not shortened for
    // time away.
    gv::SaveData d = NewRecord();
    ReadKey(j, "IsClearTutorial", d.IsClearTutorial);
    ReadKey(j, "ClearStageIndex", d.ClearStageIndex);
    // Read in a wider type so that an amount beyond int is clamped rather than making the whole
    // record damaged: 3000000000 becomes 1000000000. The other whole numbers must fit an int.
    long long gold = d.Gold;
    ReadKey(j, "Gold", gold);
    d.Gold = ClampGold(gold);
    ReadKey(j, "Cash", d.Cash);
    ReadKey(j, "Enchant", d.Enchant);
    ReadKey(j, "AccumulateGold", d.AccumulateGold);
    ReadKey(j, "HealthLevel", d.HealthLevel);
    ReadKey(j, "SpellDmgLevel", d.SpellDmgLevel);
    ReadKey(j, "DeathLevel", d.DeathLevel);
    ReadKey(j, "EquipedWeaponIndex", d.EquipedWeaponIndex);
    ReadKey(j, "EquipedSkinIndex", d.EquipedSkinIndex);
    ReadKey(j, "EquipedSkillIndex", d.EquipedSkillIndex);
    // Exactly three slots: the skill screen and the equipped set rely on it.
    d.EquipedSkillIndex.resize(3, -1);
    ReadEntries(j, "Weapons", d.Weapons, gv::SaveData::kWeaponCount,
                [](const OrderedJson& e, WeaponEntry& out) {
                    ReadKey(e, "IsPurchased", out.IsPurchased);
                    ReadKey(e, "IsUnlocked", out.IsUnlocked);
                    ReadKey(e, "Level", out.Level);
                });
    ReadEntries(j, "Skins", d.Skins, gv::SaveData::kSkinCount,
                [](const OrderedJson& e, SkinEntry& out) {
                    ReadKey(e, "IsPurchased", out.IsPurchased);
                    ReadKey(e, "Level", out.Level);
                });
    ReadKey(j, "HasUnlockWeapon", d.HasUnlockWeapon);
    ReadKey(j, "HasUnlockRobe", d.HasUnlockRobe);
    ReadKey(j, "HasInfinityStageUnlock", d.HasInfinityStageUnlock);
    ReadKey(j, "UnlockInfinityStage1", d.UnlockInfinityStage1);
    ReadKey(j, "UnlockInfinityStage2", d.UnlockInfinityStage2);
    ReadKey(j, "UnlockInfinityStage3", d.UnlockInfinityStage3);
    ReadKey(j, "RVCoolTime", d.RVCoolTime);
    ReadKey(j, "RVWatchCount", d.RVWatchCount);
    ReadKey(j, "LastTime", d.LastTime);
    return d;
}

// Gives "" when there is no cipher or encryption fails.
std::string SaveDataManager::Encrypt(const std::string& toEncrypt) {
    ICrypto* cipher = Cipher();
    if (!cipher) return "";
    std::optional<std::string> bytes = cipher->EncryptAes256Ecb(Key(), toEncrypt);
    return bytes ? cipher->Base64Encode(*bytes) : "";
}

// Every failure gives "", which looks the same as an empty text; Decode takes the same steps but
// says which one failed.
std::string SaveDataManager::Decrypt(const std::string& toDecrypt) {
    ICrypto* cipher = Cipher();
    if (!cipher) return "";
    std::optional<std::string> bytes = cipher->Base64Decode(TrimSpace(toDecrypt));
    if (!bytes) return "";
    return cipher->DecryptAes256Ecb(Key(), *bytes).value_or("");
}

// The reason is set only on failure, so the caller's starting text survives a success.
std::optional<gv::SaveData> SaveDataManager::Decode(const std::string& fileText, std::string& why) {
    ICrypto* cipher = Cipher();
    if (!cipher) {
        why = "no cipher is installed";
        return std::nullopt;
    }
    std::optional<std::string> bytes = cipher->Base64Decode(TrimSpace(fileText));
    if (!bytes) {
        why = "not Base64 text";
        return std::nullopt;
    }
    // A wrong key or a damaged block usually fails the padding check; when it passes by chance
    // the text does not parse, which the JSON step below catches.
    std::optional<std::string> json = cipher->DecryptAes256Ecb(Key(), *bytes);
    if (!json) {
        why = "does not decrypt with the save key";
        return std::nullopt;
    }
    // Only a RecordError counts as a damaged record; other exceptions pass through to the caller.
    try {
        return FromJsonText(*json);
    } catch (const RecordError& error) {
        why = std::string("decrypted text is not a game record: ") + error.what();
        return std::nullopt;
    }
}

// A backup that does not decode is the player's data too: the next clean load would write over
// it, so it is kept aside like the record.
void SaveDataManager::KeepDamagedBackup(IFiles& files, const std::string& backupText,
                                        bool restored, const std::string& why) {
    // Empty text means there were no bytes to keep, and a backup that decoded stays where it is.
    if (backupText.empty() || restored) return;
    std::string aside = State().backup.MoveAside(files, World::Current().Clock().UtcNow());
    Log::Warning(std::string(kBackupName) + " is damaged (" + why + "); " +
                 (aside.empty() ? std::string("could not move it aside") : "kept it as " + aside));
}

// Four cases: no data directory, a main file that is missing or empty, one that decodes, and one
// that is unreadable or damaged. The last two differ in what happens to the backup: a good main
// file refreshes it, a damaged one is moved aside and the backup is tried in its place. Skill and
// sound data follow in every case.
void SaveDataManager::LoadGameData() {
    World& world = World::Current();
    SaveDataManager& state = State();
    IFiles* files = world.Files();
    std::optional<gv::SaveData> record;
    // Set before anything is read, because the branches below save through SaveData and Save
    // returns early while this is false.
    state.loaded = true;
    // Nothing is known to be on disk yet, so the first save counts both the record and the rewards
    // as changed.
    state.written.reset();
    state.writtenRewards.reset();
    // So far in the past that the once-a-second limit cannot hold back the first save.
    state.lastWrite = -1e300;
    // The stage-reward record is read first: saving the game record writes it too, and an
    // unread record would overwrite the player's file with an empty one.
    AchievementDataManager::LoadAchievementData();
    if (!files) {
        Log::Error("No data directory: the game record is kept in memory only");
        state.data = NewRecord();
    } else if (std::string text = state.file.Read(*files);
               text.empty() && !state.file.ReadFailed()) {
        // A missing or emptied record next to a good backup is a lost file (a crash of the
        // machine before the data reached the disk), not a new player.
        std::string backupWhy;
        std::string backupText = state.backup.Read(*files);
        std::optional<gv::SaveData> restored =
            backupText.empty() ? std::nullopt : Decode(backupText, backupWhy);
        KeepDamagedBackup(*files, backupText, restored.has_value(), backupWhy);
        if (restored) {
            Log::Warning(std::string(kFileName) + " is missing or empty; restored the last good " +
                         "record from " + kBackupName);
            state.data = std::move(*restored);
            // Besides shortening the cooldown this saves, which puts the restored record back in
            // the main file.
            CalcaulateCoolTime();
        } else {
            state.data = NewRecord();
            SaveData();
        }
    } else if (std::string why = "cannot be read";
               !state.file.ReadFailed() && (record = Decode(text, why))) {
        state.data = std::move(*record);
        // Read first so that the backup file knows its present bytes, and the write is skipped
        // when they already match.
        state.backup.Read(*files);
        // The text goes over as it was read, and only after it decoded, so a damaged record never
        // replaces a good backup. It must come before the cooldown step, which saves a changed
        // main file.
        state.backup.Write(*files, text, false);
        CalcaulateCoolTime();
    } else {
        // Done before any save below, which would otherwise overwrite the damaged file. The reason
        // is still "cannot be read" when the read failed, since Decode was not called then;
        // otherwise it is the one Decode gave.
        std::string aside = state.file.MoveAside(*files, world.Clock().UtcNow());
        std::string kept = aside.empty() ? "could not move it aside" : "kept it as " + aside;
        std::string backupWhy;
        std::string backupText = state.backup.Read(*files);
        std::optional<gv::SaveData> restored =
            backupText.empty() ? std::nullopt : Decode(backupText, backupWhy);
        KeepDamagedBackup(*files, backupText, restored.has_value(), backupWhy);
        if (restored) {
            Log::Warning(std::string(kFileName) + " is damaged (" + why + "); " + kept +
                         " and restored the last good record from " + kBackupName);
            state.data = std::move(*restored);
            CalcaulateCoolTime();
        } else {
            Log::Warning(std::string(kFileName) + " is damaged (" + why + "); " + kept +
                         " and started a new record");
            state.data = NewRecord();
            SaveData();
        }
    }
    SkillDataManager::LoadSkillData();
    // The manager may not exist yet; the stored levels are then left unapplied here.
    if (SkillManager* skills = SkillManager::Instance()) skills->ApplyStoredLevels();
    SoundDataManager::LoadSoundData();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetIsSoundOn(SoundDataManager::Data().IsSoundOn);
        sound->SetIsBGMOn(SoundDataManager::Data().IsBGMOn);
    }
}

// Takes the time since LastTime off the cooldown: with 300 seconds left and 120 seconds away, 180
// remain. A LastTime that cannot be parsed leaves the stored value, subject to the upper bound
// below.
void SaveDataManager::CalcaulateCoolTime() {
    SaveDataManager& state = State();
    float& coolTime = state.data.RVCoolTime;
    if (std::optional<double> then = ParseLocalTime(state.data.LastTime)) {
        // A stamp in the future (a clock set back) is no time away, not a negative one.
        double elapsed = std::max(0.0, std::trunc(World::Current().Clock().UtcNow() - *then));
        // The result may fall below zero, but no lower than minus one full cooldown however long
        // the player was away.
        coolTime = static_cast<float>(std::max(-kMaxCoolTime, coolTime - elapsed));
    }
    // Never more than one full cooldown, whatever the file said.
    if (!std::isfinite(coolTime) || coolTime > kMaxCoolTime)
        coolTime = std::isnan(coolTime) ? 0.0f : static_cast<float>(kMaxCoolTime);
    SaveData();
}

// For routine calls: often writes nothing. Inside this class the name hides the record type, which
// is why the type is written gv::SaveData here.
void SaveDataManager::SaveData() {
    Save(false);
}

// Skips the change and time checks and asks for a durable write, though a file that already holds
// the same bytes is still left alone.
void SaveDataManager::SaveNow() {
    Save(true);
}

// Callers that have just read the clock pass it in; otherwise it is read here.
void SaveDataManager::Save(bool force, std::optional<double> clockNow) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    SaveDataManager& state = world->Service<SaveDataManager>();
    // Until the files are loaded the record in memory is a blank one: writing it would replace
    // the player's record.
    if (!state.loaded) return;
    // Called before the comparisons, so that anything the weapon manager changes in the record is
    // part of this save.
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->SaveWeaponData();
        weapons->SaveSkinData();
    }
    // Code that holds the reference from Data can set any amount, so the limit is applied again
    // before comparing and writing.
    state.data.Gold = ClampGold(state.data.Gold);
    IFiles* files = world->Files();
    if (!files) return;
    double now = clockNow ? *clockNow : world->Clock().UtcNow();
    // The clock fields change every frame; progress rarely. Progress is written at once, the
    // clock at most once a second, so a stage left idle does not wear the flash out, and a
    // frame with nothing new builds no text at all.
    const AchievementData& rewards = AchievementDataManager::Data();
    // With no written copy, after a load or while writes have not succeeded, the record counts as
    // changed.
    bool progress = !state.written || !SameProgress(state.data, *state.written);
    // While takings are journaled, a change in gold, its lifetime sum or enchant stones alone does
    // not write at once. Gold going from 100 to 130 waits for the once-a-second write, which is
    // still durable because the record did change.
    bool atOnce = progress && !(state.takingsJournaled && state.written &&
                                SameProgressButTakings(state.data, *state.written));
    bool rewardsChanged = !state.writtenRewards || !(*state.writtenRewards == rewards);
    // The absolute difference matters when the clock is set back: with the last write at 5000 and
    // the clock now at 1000, a plain difference would block these writes until the clock caught
    // up.
    bool clockDue = std::abs(now - state.lastWrite) >= 1.0;
    if (!force && !atOnce && !rewardsChanged && !clockDue) return;
    // After a failed write, new progress no longer forces a try every frame; tries are a second
    // apart unless forced.
    if (!force && state.writeFailing && !clockDue) return;
    // Set before the attempt, so a failed one counts for the spacing too.
    state.lastWrite = now;
    // Progress is synced to the disk (on the writer thread); the clock alone is left to the
    // system's own write-back, which spares the flash a sync a second on an idle stage.
    bool durable = force || progress;
    if (ICrypto* cipher = Cipher()) {
        std::optional<std::string> bytes = cipher->EncryptAes256Ecb(Key(), ToJsonText(state.data));
        if (bytes) {
            std::string text = cipher->Base64Encode(*bytes);
            // ECB gives the same output for the same key and text, so an unchanged record yields
            // identical text and needs no write.
            if (!state.file.Holds(text)) {
                bool wrote = state.file.Write(*files, text, durable);
                // The player is told at the first failure of a row; a later success clears the
                // flag, so a new failure is shown again.
                if (!wrote && !state.writeFailing) SaveProblemNotice::Show(*world);
                state.writeFailing = !wrote;
            }
            // Copied only when the file is known to hold this text. Otherwise the record still
            // counts as changed and a later save tries again.
            if (state.file.Holds(text)) state.written = state.data;
        } else if (!state.reportedNoCipher) {
            // One flag serves both errors, so a save that cannot work logs once and not every
            // frame.
            state.reportedNoCipher = true;
            Log::Error(std::string("The save key is not 32 bytes long: ") + kFileName +
                       " is not saved");
        }
    } else if (!state.reportedNoCipher) {
        state.reportedNoCipher = true;
        Log::Error(std::string("No cipher is installed: ") + kFileName + " is not saved");
    }
    // Outside the cipher branch, so the rewards are saved even when the game record cannot be.
    if (rewardsChanged || force) {
        AchievementDataManager::SaveAchievementData(true);
        state.writtenRewards = rewards;
    }
}

// Turned on, it lets Save delay changes that are only takings; without a World it does nothing.
void SaveDataManager::SetTakingsJournaled(bool journaled) {
    if (World* world = World::CurrentOrNull())
        world->Service<SaveDataManager>().takingsJournaled = journaled;
}

// Does not save the record itself: changes made since the last save need SaveNow first.
void SaveDataManager::FlushToDisk() {
    if (World* world = World::CurrentOrNull())
        if (IFiles* files = world->Files()) files->Flush();
}

}  // namespace gv
