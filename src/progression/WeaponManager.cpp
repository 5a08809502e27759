/*
 * Holds the weapon and robe catalogues, applies the game record to them, spends currency on
 * upgrades and purchases, and runs the set of weapons collected during a run. WeaponList and
 * SkinList own the objects; the start items, the equipped set and the strip handlers point into
 * those vectors, so they must not be resized or replaced while such pointers are in use.
 * Catalogues load first and the record is laid over them by position. In a run,
 * ResetEquipedWeapons sets the starting state, GetRandomWeapon proposes a weapon, and EquipWeapon
 * adds it or refreshes its strip entry.
 */
#include "progression/WeaponManager.h"

#include <algorithm>

#include "board/GameWiring.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "presentation/SoundManager.h"
#include "progression/WeaponCollection.h"

namespace gv {

GV_REGISTER_COMPONENT(WeaponManager);

namespace {

// Shared by both catalogues; Record needs a static FromFields. A missing document is logged and
// gives an empty list, while a malformed one throws, so a partly read catalogue is never returned.
template <class Record>
std::vector<Record> ReadCatalogue(const ResourceLibrary* library, const std::string& path,
                                  const char* key, size_t capacity) {
    std::vector<Record> records;
    const Json* document = library ? library->Document(path) : nullptr;
    if (!document) {
        Log::Error("Catalogue \"" + path + "\" is missing; it stays empty");
        return records;
    }
    const std::string& file = library->FileOf(path);
    Fields top(*document, file, "");
    if (!document->contains(key) || !document->at(key).is_array())
        top.Fail(key, "a list of catalogue entries");
    const Json& list = document->at(key);
    // The game record has a fixed number of entries; a longer catalogue could not be stored.
    if (list.size() > capacity) top.Fail(key, "at most " + std::to_string(capacity) + " entries");
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object()) top.Fail(key, "a list of objects");
        // The index goes into the field path, so an error in the third weapon is reported under
        // "Weapons[2]".
        records.push_back(Record::FromFields(
            Fields(list[i], file, std::string(key) + "[" + std::to_string(i) + "]")));
    }
    return records;
}

}  // namespace

WeaponManager* WeaponManager::Instance() {
    return InstanceOf<WeaponManager>();
}

void WeaponManager::Load(const Fields& f) {
    f.Read("WeaponCatalogue", WeaponCatalogue);
    f.Read("SkinCatalogue", SkinCatalogue);
    f.Read("EntryTemplate", EntryTemplate);
}

void WeaponManager::Awake() {
    // When the claim fails, nothing is wired or loaded by this object.
    if (!ClaimSingleInstance(this, true)) return;
    InstallGameWiring(GetWorld());
    // Must precede LoadRecord, which resolves stored positions against the filled lists.
    LoadCatalogues();
    LoadRecord();
}

void WeaponManager::LoadRecord() {
    LoadWeaponData();
    LoadSkinData();
}

void WeaponManager::OnDestroy() {
    // The records die with the manager; nobody may keep pointing at them.
    StartWeapon = nullptr;
    StartSkin = nullptr;
    EquipedWeapons.clear();
    EquipedWeaponUI.clear();
}

void WeaponManager::LoadCatalogues() {
    const ResourceLibrary* library = GetWorld().GetResources().Library();
    // Replacing the vectors invalidates pointers into the old ones. LoadRecord resets the start
    // items, but not EquipedWeapons.
    WeaponList =
        ReadCatalogue<Weapon>(library, WeaponCatalogue, "Weapons", gv::SaveData::kWeaponCount);
    SkinList = ReadCatalogue<Skin>(library, SkinCatalogue, "Skins", gv::SaveData::kSkinCount);
}

// Looks for the address, not the name: null or a copy of a weapon gives -1.
int WeaponManager::IndexOf(const Weapon* weapon) const {
    for (size_t i = 0; i < WeaponList.size(); ++i)
        if (&WeaponList[i] == weapon) return static_cast<int>(i);
    return -1;
}

int WeaponManager::IndexOf(const Skin* skin) const {
    for (size_t i = 0; i < SkinList.size(); ++i)
        if (&SkinList[i] == skin) return static_cast<int>(i);
    return -1;
}

// The first entry with exactly this name wins, and the pointer leads into WeaponList itself, so
// changes through it affect the catalogue object.
Weapon* WeaponManager::FindWeapon(const std::string& itemName) {
    for (Weapon& w : WeaponList)
        if (w.ItemName == itemName) return &w;
    return nullptr;
}

Skin* WeaponManager::FindSkin(const std::string& itemName) {
    for (Skin& s : SkinList)
        if (s.ItemName == itemName) return &s;
    return nullptr;
}

Weapon* WeaponManager::GetStartWeapon() {
    // The drawn weapon is kept for later calls but not written to the record. The result is still
    // null when the draw finds nothing.
    if (!StartWeapon) StartWeapon = GetRandomWeapon();
    return StartWeapon;
}

void WeaponManager::SetStartWeapon(Weapon* weapon) {
    StartWeapon = weapon;
    // A weapon outside the catalogue, null included, still becomes the start weapon, but the
    // record keeps its previous index.
    if (int index = IndexOf(weapon); index >= 0) SaveDataManager::Data().EquipedWeaponIndex = index;
    SaveDataManager::SaveData();
}

Skin* WeaponManager::GetStartSkin() {
    if (!StartSkin && !SkinList.empty()) StartSkin = &SkinList[0];
    return StartSkin;
}

void WeaponManager::SetStartSkin(Skin* skin) {
    StartSkin = skin;
    if (int index = IndexOf(skin); index >= 0) SaveDataManager::Data().EquipedSkinIndex = index;
    SaveDataManager::SaveData();
}

void WeaponManager::UpgradeWeapon(Weapon* weapon) {
    if (!weapon) return;
    gv::SaveData& record = SaveDataManager::Data();
    // Both prices depend on Level, so they are taken before it rises. Both balances are checked
    // before either is reduced, so a refused upgrade costs nothing.
    int gold = weapon->GetUpgradePrice();
    int enchant = weapon->GetEnchantPrice();
    if (record.Gold < gold || record.Enchant < enchant) return;
    record.Gold -= gold;
    record.Enchant -= enchant;
    weapon->Level += 1;
    SaveDataManager::SaveData();
}

void WeaponManager::UpgradeSkin(Skin* skin) {
    if (!skin) return;
    gv::SaveData& record = SaveDataManager::Data();
    int gold = skin->GetUpgradePrice();
    int enchant = skin->GetEnchantPrice();
    if (record.Gold < gold || record.Enchant < enchant) return;
    record.Gold -= gold;
    record.Enchant -= enchant;
    skin->Level += 1;
    SaveDataManager::SaveData();
}

// A price of 0 marks an item that is not for sale (a stage reward): it is never given away.
void WeaponManager::BuyWeapon(Weapon* weapon) {
    // Negative prices are refused too, as subtracting one would add cash.
    if (!weapon || weapon->PurchasePriceCash <= 0) return;
    gv::SaveData& record = SaveDataManager::Data();
    if (record.Cash < weapon->PurchasePriceCash) return;
    record.Cash -= weapon->PurchasePriceCash;
    weapon->isPurchased = true;
    SaveDataManager::SaveData();
}

void WeaponManager::BuySkin(Skin* skin) {
    if (!skin || skin->PurchasePriceCash <= 0) return;
    gv::SaveData& record = SaveDataManager::Data();
    if (record.Cash < skin->PurchasePriceCash) return;
    record.Cash -= skin->PurchasePriceCash;
    skin->isPurchased = true;
    SaveDataManager::SaveData();
}

std::vector<Weapon*> WeaponManager::GetEquipedWeapons() const {
    // Keeps the order in which the weapons were collected. The plain staff is recognised by its
    // name, not by its position.
    std::vector<Weapon*> specials;
    for (Weapon* w : EquipedWeapons)
        if (!w->IsNormalStaff()) specials.push_back(w);
    return specials;
}

bool WeaponManager::IsWeaponEquiped(const Weapon* weapon) const {
    // Searches the specials only, so the plain staff counts as not equipped even while the set
    // holds it.
    std::vector<Weapon*> specials = GetEquipedWeapons();
    return std::find(specials.begin(), specials.end(), weapon) != specials.end();
}

bool WeaponManager::IsEquipedFull() const {
    // Full means three specials; the plain staff takes no place.
    return GetEquipedWeapons().size() > 2;
}

// Draws a weapon without equipping it. While there is room for another special, the draw is
// weighted over the weapons allowed at this turn; with three specials collected it is an even pick
// among those, ignoring weights. Returns null when there is room but no weapon is allowed yet.
Weapon* WeaponManager::GetRandomWeapon() {
    Random& random = GetWorld().RulesRandom();
    // Without the hook the turn counts as 0, so weapons with a later SwpanTurnIndex stay out.
    int turn = BalanceTurn ? BalanceTurn() : 0;
    std::vector<Weapon*> drawable;
    for (Weapon& w : WeaponList)
        if (w.SwpanTurnIndex <= turn) drawable.push_back(&w);

    std::vector<Weapon*> specials = GetEquipedWeapons();
    if (specials.size() > 2) {
        std::vector<Weapon*> candidates;
        for (Weapon* w : drawable)
            if (std::find(specials.begin(), specials.end(), w) != specials.end())
                candidates.push_back(w);
        // None of the collected specials may be drawn yet at this turn: the draw still only
        // levels up what the player has, so pick among all of them.
        if (candidates.empty()) candidates = specials;
        return candidates[static_cast<size_t>(
            random.Range(0, static_cast<int>(candidates.size())))];
    }

    if (drawable.empty()) return nullptr;
    // Summed in 64 bits because several int weights could overflow an int; the draw range is then
    // capped to what Range accepts.
    long long total = 0;
    for (Weapon* w : drawable) total += w->ProbCulmulation;
    if (total > 0) {
        int r = random.Range(0, static_cast<int>(std::min<long long>(total, INT32_MAX)));
        long long sum = 0;
        for (Weapon* w : drawable) {
            sum += w->ProbCulmulation;
            // Weights 1, 3 and 6 total 10: r = 0 picks the first, 1 to 3 the second and 4 to 9 the
            // third. A weight of 0 adds no values of r, so that weapon is passed over.
            if (r < sum) return w;
        }
    }
    // Reached when the weights total 0; each allowed weapon then has the same chance.
    return drawable[static_cast<size_t>(random.Range(0, static_cast<int>(drawable.size())))];
}

void WeaponManager::EquipWeapon(Weapon* weapon) {
    if (!weapon) return;
    // Compared with the whole set, so that drawing the plain staff it already holds does not add
    // a second copy; only special weapons get a book entry.
    if (std::find(EquipedWeapons.begin(), EquipedWeapons.end(), weapon) == EquipedWeapons.end()) {
        EquipedWeapons.push_back(weapon);
        if (!weapon->IsNormalStaff()) CreateEntry(weapon);
    } else {
        // The strength is read from the weapon's current levels, and this method does not raise
        // TempLevel, so a gained level must be added before the call to show here.
        std::string strength = std::to_string(Weapon::GetEffectDamage(*weapon, 0));
        for (WeaponCollection* entry : EquipedWeaponUI)
            if (entry->WeaponName == weapon->ItemName && entry->TextLevel)
                entry->TextLevel->text = strength;
    }
    WeaponsChanged.Invoke();
}

void WeaponManager::ClearStrip() {
    // Dropped before the objects are destroyed, so the list holds no pointers to dead entries. It
    // is emptied even without a strip.
    EquipedWeaponUI.clear();
    if (!BookStripParent) return;
    // Works on a copy, so the loop stays valid if destroying a child alters the parent's own list.
    std::vector<GameObject*> children = BookStripParent->Children();
    for (GameObject* child : children) GetWorld().Destroy(child);
}

void WeaponManager::ResetEquipedWeapons() {
    ClearStrip();
    for (Weapon& w : WeaponList) w.TempLevel = 0;
    // Emptied before GetStartWeapon, which may have to draw: leftover specials from the last run
    // would otherwise restrict that draw.
    EquipedWeapons.clear();
    // The start weapon joins the set without a strip entry, even if it is special;
    // ShowEquipedWeapons creates one.
    if (Weapon* start = GetStartWeapon()) EquipedWeapons.push_back(start);
}

// Rebuilds the strip from the set, for example when weapons were collected while BookStripParent
// was null.
void WeaponManager::ShowEquipedWeapons() {
    ClearStrip();
    for (Weapon* w : GetEquipedWeapons()) CreateEntry(w);
}

void WeaponManager::CreateEntry(Weapon* weapon) {
    if (!BookStripParent) return;
    World& world = GetWorld();
    Resources& resources = world.GetResources();
    GameObject* object = resources.Has(EntryTemplate)
                             ? resources.Instantiate(EntryTemplate, BookStripParent)
                             : nullptr;
    // Covers both an unknown template and a failed instantiation, so the weapon gets an entry
    // either way.
    if (!object) {
        object = &world.CreateObject("WeaponCollection", BookStripParent);
        object->AddComponent<WeaponCollection>();
    }
    WeaponCollection* entry = object->GetComponent<WeaponCollection>();
    if (!entry) entry = &object->AddComponent<WeaponCollection>();

    std::string particle = weapon->GetParticleBookCollection();
    if (!particle.empty() && resources.Has(particle)) {
        if (GameObject* effect = resources.Instantiate(particle, object)) {
            effect->GetTransform().localPosition = Vector3{0, 0, -50};
            entry->Particle = effect;
        }
    }
    entry->WeaponName = weapon->ItemName;
    // The parts are checked one by one because a template's entry may lack some of them; the rest
    // is still filled in.
    if (entry->TextLevel)
        entry->TextLevel->text = std::to_string(Weapon::GetEffectDamage(*weapon, 0));
    if (entry->ImageIcon) entry->ImageIcon->sprite = weapon->SpriteSpecialWeaponIcon;
    entry->SetCircleFrames(weapon->SpriteCircle);
    if (entry->Button_) {
        // The handler holds this manager and the weapon by raw pointer, so both must outlive the
        // button.
        entry->Button_->onClick.SetListener([this, weapon] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundPaperShown();
            WeaponDescRequested.Invoke(weapon);
        });
    }
    EquipedWeaponUI.push_back(entry);
}

// Catalogue position i goes to record entry i. Record entries past the end of the catalogue are
// left as they were.
void WeaponManager::SaveWeaponData() {
    auto& entries = SaveDataManager::Data().Weapons;
    for (size_t i = 0; i < WeaponList.size() && i < entries.size(); ++i)
        entries[i] =
            WeaponEntry{WeaponList[i].isPurchased, WeaponList[i].IsUnlocked, WeaponList[i].Level};
}

void WeaponManager::SaveSkinData() {
    auto& entries = SaveDataManager::Data().Skins;
    for (size_t i = 0; i < SkinList.size() && i < entries.size(); ++i)
        entries[i] = SkinEntry{SkinList[i].isPurchased, SkinList[i].Level};
}

void WeaponManager::LoadWeaponData() {
    gv::SaveData& record = SaveDataManager::Data();
    int index = record.EquipedWeaponIndex;
    // An index beyond the catalogue (a damaged or older record) falls back to the plain staff.
    StartWeapon = WeaponList.empty() ? nullptr
                  : (index >= 0 && index < static_cast<int>(WeaponList.size()))
                      ? &WeaponList[static_cast<size_t>(index)]
                      : &WeaponList[0];
    for (size_t i = 0; i < WeaponList.size() && i < record.Weapons.size(); ++i) {
        WeaponEntry& entry = record.Weapons[i];
        WeaponList[i].isPurchased = entry.IsPurchased;
        // entry is a reference, so the lift from 0 to 1 also changes the record in memory. Nothing
        // is saved to disk by this method.
        if (entry.Level == 0) entry.Level = 1;
        WeaponList[i].Level = entry.Level;
    }
    // An unowned first weapon marks a record that has not been set up: it is granted, and
    // positions 1 to 3 are unlocked as far as they exist, so a catalogue of three unlocks
    // positions 1 and 2.
    if (!WeaponList.empty() && !WeaponList[0].isPurchased) {
        WeaponList[0].isPurchased = true;
        for (size_t i = 1; i <= 3 && i < WeaponList.size(); ++i) WeaponList[i].IsUnlocked = true;
        record.HasUnlockWeapon = false;
    }
}

void WeaponManager::LoadSkinData() {
    gv::SaveData& record = SaveDataManager::Data();
    int index = record.EquipedSkinIndex;
    // Uses the same fallback as the weapons: with four robes, a stored 7 or -1 selects the first
    // one.
    StartSkin = SkinList.empty() ? nullptr
                : (index >= 0 && index < static_cast<int>(SkinList.size()))
                    ? &SkinList[static_cast<size_t>(index)]
                    : &SkinList[0];
    for (size_t i = 0; i < SkinList.size() && i < record.Skins.size(); ++i) {
        SkinList[i].isPurchased = record.Skins[i].IsPurchased;
        // Unlike weapons, robes may stay at level 0, where the bonus is just the initial value.
        SkinList[i].Level = record.Skins[i].Level;
    }
    // The first robe is granted whenever the record lacks it, so the fallback choice is one the
    // player owns.
    if (!SkinList.empty() && !SkinList[0].isPurchased) {
        SkinList[0].isPurchased = true;
        record.HasUnlockRobe = false;
    }
}

}  // namespace gv
