#pragma once
// SoundData: the two sound switches kept in "soundData.json". Keys in this order.

namespace gv {

struct SoundData {
    bool IsBGMOn = true;
    bool IsSoundOn = true;
};

}  // namespace gv
