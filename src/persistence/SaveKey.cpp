/*
 * Picks the save key from the environment or falls back to the compiled-in default, so a caller
 * gets a key of 32 bytes either way.
 */
#include "persistence/SaveKey.h"

#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace gv {

static_assert(std::char_traits<char>::length(kDefaultSaveKey) == 32);

std::string SaveKeySetting() {
    const char* value = std::getenv(kSaveKeyVariable);
    // A variable set to empty text counts as unset, so no warning is logged.
    if (!value || !*value) return kDefaultSaveKey;
    if (std::strlen(value) != 32) {
        Log::Warning(std::string(kSaveKeyVariable) + " must be exactly 32 bytes long (it has " +
                     std::to_string(std::strlen(value)) + "); using the default save key");
        return kDefaultSaveKey;
    }
    return value;
}

}  // namespace gv
