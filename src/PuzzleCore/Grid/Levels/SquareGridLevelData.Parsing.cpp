/*
 * Turns the JSON text of a level into a SquareGridLevelData through a set of Read overloads, one
 * for each kind of field. ReadMember looks up a key and passes its value to the overload for the
 * field's type, and the record overloads call ReadMember again for their own keys. Errors from
 * Expect and from the JSON library leave Parse uncaught, so the caller handles them.
 */
#include "PuzzleCore/Grid/Levels/SquareGridLevelData.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Engine/Core/Format.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

using Json = nlohmann::json;

void Expect(bool isRightKind, std::string_view key, std::string_view kind) {
    if (!isRightKind) throw std::invalid_argument(Format("\"{0}\" must be {1}", key, kind));
}

// Declared here because the record overloads call it. Its body has to come after the overloads for
// int and std::string, since a template finds those only when they are declared before it.
template <class T>
void ReadMember(T& field, const Json& record, std::string_view key);

void Read(int& field, const Json& value, std::string_view key) {
    using Limits = std::numeric_limits<int>;
    // Going through double accepts 5.0 as 5 and refuses 5.5 or 3000000000. A value that is no
    // number becomes NaN, which fails the comparisons, so one check covers both cases.
    const double number = value.is_number() ? value.get<double>() : std::nan("");
    Expect(number == std::trunc(number) && number >= Limits::min() && number <= Limits::max(), key,
           "a whole number of 32 bits");
    field = static_cast<int>(number);
}

template <class Enum>
requires std::is_enum_v<Enum>
void Read(Enum& field, const Json& value, std::string_view key) {
    // The number need not name a member of the enum; for block types, TryFixUnknownBlocks deals
    // with that later.
    int number = 0;
    Read(number, value, key);
    field = static_cast<Enum>(number);
}

void Read(std::string& field, const Json& value, std::string_view key) {
    Expect(value.is_string(), key, "a text");
    field = value.get<std::string>();
}

void Read(SquareGridGoalData& goal, const Json& value, std::string_view key) {
    // The key is that of the enclosing list, so the message speaks of the list although the check
    // is on one element.
    Expect(value.is_object(), key, "a list of records");
    ReadMember(goal.GoalType, value, "GoalType");
    ReadMember(goal.CollectAmount, value, "CollectAmount");
}

void Read(SpawnParameter& row, const Json& value, std::string_view key) {
    Expect(value.is_object(), key, "a list of records");
    ReadMember(row.SpawnType, value, "SpawnType");
    ReadMember(row.SpawnWeight, value, "SpawnWeight");
}

void Read(SquareGridData& grid, const Json& value, std::string_view key) {
    Expect(value.is_object(), key, "a record");
    ReadMember(grid.Difficulty, value, "Difficulty");
    ReadMember(grid.MovesAmount, value, "MovesAmount");
    ReadMember(grid.GridWidth, value, "GridWidth");
    ReadMember(grid.GridHeight, value, "GridHeight");
    ReadMember(grid.GridBlocks, value, "GridBlocks");
    ReadMember(grid.OverlayGridBlocks, value, "OverlayGridBlocks");
}

template <class T>
void Read(std::vector<T>& list, const Json& value, std::string_view key) {
    Expect(value.is_array(), key, "a list");
    // Unlike a null member, a null element is not skipped: it reaches Read and is refused there.
    for (const Json& element : value) Read(list.emplace_back(), element, key);
}

template <class T>
void ReadMember(T& field, const Json& record, std::string_view key) {
    const auto member = record.find(key);
    // A null counts as an absent key, so the field keeps its default.
    if (member != record.end() && !member->is_null()) Read(field, *member, key);
}

}  // namespace

SquareGridLevelData SquareGridLevelData::Parse(std::string_view text) {
    const Json record = Json::parse(text);
    if (!record.is_object()) throw std::invalid_argument("a level text must be a record");

    SquareGridLevelData level;
    ReadMember(level.RuleIndex, record, "RuleIndex");
    ReadMember(level.LevelAssetName, record, "LevelAssetName");
    ReadMember(level.Goals, record, "Goals");
    ReadMember(level.Grid, record, "Grid");
    ReadMember(level.SpawnParameters, record, "SpawnParameters");
    return level;
}

}  // namespace Nalvo::PuzzleCore::Grid
