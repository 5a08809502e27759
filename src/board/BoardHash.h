#pragma once
// BoardStateHash: a fingerprint of the stage after a turn: every cell's card kind, value and
// position, the turn count and limit, and the stage's gold, enchant stones and kills (FNV-1a,
// 64 bits, as 16 hex digits). Recordings and the stage journal compare it turn by turn.

#include <string>

namespace gv {

std::string BoardStateHash();

}  // namespace gv
