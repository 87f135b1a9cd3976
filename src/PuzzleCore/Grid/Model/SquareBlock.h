#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/OrderedMap.h"
#include "PuzzleCore/Grid/Model/BlockType.h"
#include "PuzzleCore/Grid/Model/GridCoordinate.h"

namespace Nalvo::PuzzleCore::Grid {

/// What one cell of a grid holds.
struct SquareBlock {
    /// What every read outside a board returns.
    static const SquareBlock Invalid;

    /// The names that the developer tools show for the block types that have one, in the numbering's order.
    static const Engine::OrderedMap<BlockType, std::string_view> BlockNames;

    constexpr SquareBlock() = default;
    constexpr SquareBlock(int x, int y, BlockType type, int id, int value)
        : Id(id), X(x), Y(y), Type(type), Value(value) {}

    constexpr bool IsValid() const { return X >= 0 && Y >= 0 && Type != BlockType::Invalid; }
    constexpr bool IsEmpty() const { return Type == BlockType::Empty; }

    /// Whether something stands here: the cell is neither empty nor outside the board.
    constexpr bool IsOccupied() const { return IsValid() && !IsEmpty(); }

    constexpr GridCoordinate Cell() const { return {X, Y}; }

    /// The same block in another cell.
    constexpr SquareBlock At(int x, int y) const { return {x, y, Type, Id, Value}; }

    /// Compares cell and type; `Id` and `Value` take no part.
    constexpr bool Equals(const SquareBlock& other) const { return X == other.X && Y == other.Y && Type == other.Type; }
    constexpr bool operator==(const SquareBlock& other) const { return Equals(other); }

    void ResetValue() { SetValue(1); }
    void IncreaseValue() { AddValue(1); }
    void AddValue(int amount);
    void SetValue(int value) { Value = value; }

    std::string ToString() const;

    int Id = 0;  ///< tells one placed block from every other of its level
    int X = 0;   ///< column, from the left
    int Y = 0;   ///< row, from the bottom
    BlockType Type = BlockType::Empty;
    int Value = 0;  ///< how many blocks this one stands for
};

inline constexpr SquareBlock SquareBlock::Invalid{-1, -1, BlockType::Invalid, -1, 1};

}  // namespace Nalvo::PuzzleCore::Grid
