#pragma once
// WeaponManager: owns the weapon and robe catalogues and everything persistent about them
// (owned, levels, prices, the start weapon and robe), and the in-run weapon set: the weapons
// collected in the current stage, their run levels and the book strip that shows the special
// ones (every collected weapon but "Normal Staff"). A persistent single instance.
//
// The in-game controller attaches itself through three hooks: BalanceTurn (the difficulty turn
// the random draw reads), BookStripParent (where book-strip entries go) and the events that the
// particle manager and the weapon popup listen to. Without them the manager works on data alone.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "progression/Skin.h"
#include "progression/Weapon.h"

namespace gv {

class WeaponCollection;

class WeaponManager : public Component {
public:
    static WeaponManager* Instance();

    std::vector<Weapon> WeaponList;
    std::vector<Skin> SkinList;
    Weapon* StartWeapon = nullptr;
    Skin* StartSkin = nullptr;
    std::vector<Weapon*> EquipedWeapons;
    std::vector<WeaponCollection*> EquipedWeaponUI;

    // Authored: where the catalogues and the book-strip entry template live.
    std::string WeaponCatalogue = "Catalogues/Weapons";
    std::string SkinCatalogue = "Catalogues/Skins";
    std::string EntryTemplate = "Prefabs/UI/WeaponCollection";

    // Hooks of the in-game controller.
    std::function<int()> BalanceTurn;       // the difficulty turn; 0 while unset
    GameObject* BookStripParent = nullptr;  // the strip; no entries are built while unset
    Event<> WeaponsChanged;                 // after every EquipWeapon (idle weapon effects)
    Event<Weapon*> WeaponDescRequested;     // a book-strip entry was tapped

    void Load(const Fields& fields) override;
    // Reads the catalogues, then the game record's weapon and robe state.
    void Awake() override;
    void OnDestroy() override;

    // The start weapon; when none is set, a random draw becomes it.
    Weapon* GetStartWeapon();
    void SetStartWeapon(Weapon* weapon);
    // The start robe; robe 0 when none is set.
    Skin* GetStartSkin();
    void SetStartSkin(Skin* skin);
    // Buy one permanent level when both currencies suffice; otherwise nothing.
    void UpgradeWeapon(Weapon* weapon);
    void UpgradeSkin(Skin* skin);
    // Buy with jewels when they suffice and the item is for sale; otherwise nothing.
    void BuyWeapon(Weapon* weapon);
    void BuySkin(Skin* skin);

    // The special weapons of the run, a new list in set order.
    std::vector<Weapon*> GetEquipedWeapons() const;
    bool IsWeaponEquiped(const Weapon* weapon) const;
    // More than 2 special weapons are collected.
    bool IsEquipedFull() const;
    // A weapon for a weapon card or a magic choice: with 3 specials collected one of them, else
    // a weighted draw among the weapons drawable at the current turn. nullptr when none is.
    Weapon* GetRandomWeapon();
    // Adds a collected weapon (whose TempLevel the caller has raised) to the run set.
    void EquipWeapon(Weapon* weapon);
    // A fresh run set: run levels 0, the strip emptied, the start weapon its only member.
    void ResetEquipedWeapons();
    // Rebuilds the book strip from the run set.
    void ShowEquipedWeapons();

    // Copy the records' mutable state into the game record (the save writes the file).
    void SaveWeaponData();
    void SaveSkinData();
    // Copy the game record into the records.
    void LoadWeaponData();
    void LoadSkinData();
    // Both, after the game record was loaded or replaced.
    void LoadRecord();

    int IndexOf(const Weapon* weapon) const;
    int IndexOf(const Skin* skin) const;
    Weapon* FindWeapon(const std::string& itemName);
    Skin* FindSkin(const std::string& itemName);

private:
    void LoadCatalogues();
    void CreateEntry(Weapon* weapon);
    void ClearStrip();
};

}  // namespace gv
