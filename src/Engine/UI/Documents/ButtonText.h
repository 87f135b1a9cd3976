#pragma once

#include <string_view>

namespace Nalvo::Engine {

/// Draws a text in the middle of the item that was just laid out, in the colours of its tags. Lines break at spaces
/// and, because the texts are often names from the code, before capitals.
void DrawButtonText(std::string_view text);

}  // namespace Nalvo::Engine
