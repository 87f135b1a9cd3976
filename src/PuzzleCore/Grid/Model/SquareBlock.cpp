#include "PuzzleCore/Grid/Model/SquareBlock.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"

namespace Nalvo::PuzzleCore::Grid {

void SquareBlock::AddValue(int amount) {
    Value = Engine::AddSaturating(Value, amount);
}

std::string SquareBlock::ToString() const {
    return Format("({0}, {1}) {2}({3}) {4}", X, Y, Type, ToNumber(Type), Id);
}

}  // namespace Nalvo::PuzzleCore::Grid
