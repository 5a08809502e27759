/*
 * Folds the board and the stage counters into one number, so two plays can be compared by a short
 * text. Cells go in first, in board order, then one string of counters. The order and wording of
 * these strings are part of the result: changing either makes hashes already recorded stop
 * matching.
 */
#include "board/BoardHash.h"

#include <cstdint>
#include <cstdio>

#include "board/CardKindName.h"
#include "board/GameManager.h"
#include "cards/Card.h"

namespace gv {

std::string BoardStateHash() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // A closing byte keeps string borders apart: "ab" then "c" mixes differently from "a" then
        // "bc".
        h ^= 0xff;
        h *= 1099511628211ull;
    };
    if (GameManager* gm = GameManager::Instance()) {
        for (int x = 0; x < gm->Cards.Width(); ++x) {
            for (int y = 0; y < gm->Cards.Height(); ++y) {
                Card* card = gm->Cards.Get(x, y);
                if (!card) {
                    // An empty cell is mixed too, so its place in the sequence counts.
                    mix("-");
                    continue;
                }
                mix(CardKindName(*card));
                mix(std::to_string(card->Value()) + "@" + std::to_string(card->Position.x) + "," +
                    std::to_string(card->Position.y));
            }
        }
        mix(std::to_string(gm->turnCount) + "/" + std::to_string(gm->bonusMaxTurnCount) + " g" +
            std::to_string(gm->tempGold) + " e" + std::to_string(gm->tempEnchant) + " k" +
            std::to_string(gm->tempKillCount));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace gv
