#pragma once
// MenuArt: the pictures the menus draw for a weapon, robe or skill. The catalogues name their
// pictures by item; the art is drawn by element (weapons), wardrobe position (robes) and effect
// (skills), so a catalogue name that is not a picture is turned into the one that shows the item.
#include <string>
#include <vector>

#include "progression/Skill.h"
#include "progression/Skin.h"
#include "progression/Weapon.h"

namespace gv {

// The staff's idle frames.
std::vector<std::string> WeaponPictures(const Weapon& weapon);
// The magic circle's turning frames.
std::vector<std::string> WeaponCircles(const Weapon& weapon);
// The effect badge; empty for the plain staff, which has no effect to show.
std::string WeaponIcon(const Weapon& weapon);
// The player card in the robe, frame by frame.
std::vector<std::string> SkinPictures(const Skin& skin);
std::string SkillIcon(const Skill& skill);

}  // namespace gv
