#pragma once
// The key the game record is encrypted with: a build setting of 32 characters whose UTF-8 bytes
// are the AES-256 key. The default below ships with the build; a build or a player who wants
// their own sets GLOOMVAULT_SAVE_KEY to another 32-byte text. Records written under one key do
// not load under another (they are kept aside as damaged, never deleted). The key is never
// logged or shown.

#include <string>

namespace gv {

// The shipped default key.
inline constexpr const char* kDefaultSaveKey = "Gv.sAv3-R3c0rd:k3y/0f+32_byt3s!!";
inline constexpr const char* kSaveKeyVariable = "GLOOMVAULT_SAVE_KEY";

// GLOOMVAULT_SAVE_KEY when it holds exactly 32 bytes, else the default (a key of the wrong
// length is reported without its value).
std::string SaveKeySetting();

}  // namespace gv
