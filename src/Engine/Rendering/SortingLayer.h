#pragma once

#include <string>
#include <string_view>

namespace Nalvo::Engine {

class ContentNode;

/// One of the named layers that content/rendering/sorting-layers.json lists from back to front.
class SortingLayer {
public:
    /// The layer "Default".
    SortingLayer() = default;

    /// A name that no layer has gives "Default".
    explicit SortingLayer(std::string_view name);

    /// Layers with higher ids are drawn later. "Default" has 0.
    int Id() const { return m_id; }

    const std::string& Name() const;

    /// Reads a layer's name, and fails on any other text.
    void Read(const ContentNode& node);

    bool operator==(const SortingLayer&) const = default;

private:
    int m_id = 0;
};

}  // namespace Nalvo::Engine
