/*
 * Turns the picture names stored in a weapon, robe or skill into names inside the art folders. A
 * name that already begins with the right folder passes through; otherwise the name is built from
 * the weapon's effect, the robe's place in a table or the ending of the skill's name. The
 * functions keep no state and do not check that a picture exists.
 */
#include "screens/MenuArt.h"

#include <array>
#include <utility>

namespace gv {
namespace {

// Names already in the art folders are used as they stand.
bool IsArtName(const std::vector<std::string>& names, const char* folder) {
    // Only the first name is tested, and it decides for the whole list; an empty list counts as
    // not being art.
    return !names.empty() && names.front().rfind(folder, 0) == 0;
}

// Apart from Alchemy, the number of the enum value becomes part of the picture name, so
// renumbering EffectKind would select other pictures.
std::string Element(const Weapon& weapon) {
    if (weapon.SpecialEffect == EffectKind::Alchemy) return "Alchemy";
    return std::to_string(static_cast<int>(weapon.SpecialEffect));
}

// Frames count from 0: "robes/2" with a count of 3 gives "robes/2_0", "robes/2_1" and "robes/2_2".
std::vector<std::string> Numbered(const std::string& stem, int count) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) frames.push_back(stem + "_" + std::to_string(i));
    return frames;
}

}  // namespace

std::vector<std::string> WeaponPictures(const Weapon& weapon) {
    if (IsArtName(weapon.sprites, "weapons/")) return weapon.sprites;
    // The alchemy staff is drawn still.
    if (weapon.SpecialEffect == EffectKind::Alchemy) return {"weapons/Alchemy_picture"};
    return Numbered("weapons/" + Element(weapon) + "_picture", 2);
}

std::vector<std::string> WeaponCircles(const Weapon& weapon) {
    if (IsArtName(weapon.SpriteCircle, "weapons/")) return weapon.SpriteCircle;
    if (weapon.SpecialEffect == EffectKind::Alchemy) return {"weapons/Alchemy_circle"};
    return Numbered("weapons/" + Element(weapon) + "_circle", 3);
}

std::string WeaponIcon(const Weapon& weapon) {
    const std::string& named = weapon.SpriteSpecialWeaponIcon;
    // An empty name and the word "None" both mean that there is no badge to draw.
    if (named.empty() || named == "None") return {};
    if (named.rfind("weapons/", 0) == 0) return named;
    return "weapons/" + Element(weapon) + "_icon";
}

std::vector<std::string> SkinPictures(const Skin& skin) {
    if (IsArtName(skin.sprites, "robes/")) return skin.sprites;
    // The number is the one used in the robe picture names, so each pair must stay in step with
    // the art.
    static const std::array<std::pair<const char*, int>, 7> kWardrobe{{{"apprentice", 0},
                                                                       {"toxicproof", 1},
                                                                       {"fireproof", 2},
                                                                       {"alchemy", 3},
                                                                       {"frost", 4},
                                                                       {"night", 5},
                                                                       {"saint", 6}}};
    const std::string name = skin.sprites.empty() ? std::string() : skin.sprites.front();
    // The word must stand between slashes, as a whole folder name: a path containing "/frost/"
    // gives the three frames of "robes/4".
    for (const auto& [word, position] : kWardrobe)
        if (name.find("/" + std::string(word) + "/") != std::string::npos)
            return Numbered("robes/" + std::to_string(position), 3);
    // An unknown or missing name falls back to the first robe, so the card still gets frames.
    return Numbered("robes/0", 3);
}

std::string SkillIcon(const Skill& skill) {
    const std::string& named = skill.SpriteSkillIcon;
    if (named.rfind("skills/", 0) == 0) return named;
    // Each skill shows the icon of what it does: a step aside, a hard skin, a mended body, a burst.
    static const std::array<std::pair<const char*, const char*>, 4> kIcons{
        {{"blink", "skills/Shuffle"},
         {"stone_skin", "skills/DivineShield"},
         {"meditate", "skills/Heal"},
         {"arcane_burst", "skills/Blast"}}};
    // The name must end in the word, so "icons/meditate" gives "skills/Heal". The size test comes
    // first because the subtraction would wrap around for a name shorter than the word.
    for (const auto& [word, icon] : kIcons)
        if (named.size() >= std::string(word).size() &&
            named.compare(named.size() - std::string(word).size(), std::string::npos, word) == 0)
            return icon;
    // A name that matches no entry, even an empty one, goes back unchanged.
    return named;
}

}  // namespace gv
