#pragma once
// CardGrid: the board, a Width x Height grid of cards indexed [x, y]; an empty cell holds
// nullptr. Board order visits x outer ascending, y inner ascending. The grid does not own its
// cards: the World does, and a card clears its own cell when it is destroyed.

#include <vector>

#include "engine/Vector.h"

namespace gv {

class Card;

class CardGrid {
  public:
    CardGrid() = default;
    CardGrid(int width, int height)
        : width(width), height(height), cells(static_cast<size_t>(width * height), nullptr) {}

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return cells.empty(); }
    bool Contains(Vector2Int p) const {
        return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
    }
    // The card in the cell, or nullptr for an empty cell or a position off the grid.
    Card* Get(Vector2Int p) const { return Contains(p) ? cells[Index(p)] : nullptr; }
    Card* Get(int x, int y) const { return Get(Vector2Int{x, y}); }
    void Set(Vector2Int p, Card* card) {
        if (Contains(p)) cells[Index(p)] = card;
    }

  private:
    size_t Index(Vector2Int p) const { return static_cast<size_t>(p.x * height + p.y); }
    int width = 0;
    int height = 0;
    std::vector<Card*> cells;
};

}  // namespace gv
