/*
 * Fills an asset's described fields from JSON, reading an included file first so that the asset's
 * own fields come last.
 */
#include "Engine/Scene/Asset.h"

#include "Engine/Scene/Content.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

void Asset::Read(const ContentNode& node) {
    if (const auto include = node.Find("include")) {
        // The qualified call passes over a deriving class's Read, and lets an included file
        // include another.
        Content::Current().ReadIncluded(*include, [this](const ContentNode& included) { Asset::Read(included); });
    }
    Fields::Of(*this).Read(node, {"type", "include"});
}

}  // namespace Nalvo::Engine
