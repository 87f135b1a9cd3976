/*
 * Turns layer names into ids and back through a list asset, where an id is the distance from
 * "Default". A layer keeps only its id, so its name is looked up in the list on each call.
 */
#include "Engine/Rendering/SortingLayer.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

namespace {

constexpr std::string_view DefaultName = "Default";

class LayerList final : public Asset {
public:
    static const LayerList& Load() { return *Content::Current().Load<LayerList>("rendering/sorting-layers"); }

    void Describe(Fields& fields) override { fields("backToFront", m_names); }

    void Validate() const override {
        // Both lookups count from this entry. In a list of Back, Default and Front, the ids are
        // -1, 0 and 1.
        if (Find(DefaultName) == m_names.end()) throw std::invalid_argument("the layer \"Default\" is missing");
    }

    int IdOf(std::string_view name) const {
        const auto layer = Find(name);
        return layer != m_names.end() ? static_cast<int>(layer - Find(DefaultName)) : 0;
    }

    const std::string& NameOf(int id) const { return Find(DefaultName)[id]; }

private:
    std::vector<std::string>::const_iterator Find(std::string_view name) const {
        return std::ranges::find(m_names, name);
    }

    std::vector<std::string> m_names;
};

}  // namespace

SortingLayer::SortingLayer(std::string_view name) : m_id(LayerList::Load().IdOf(name)) {}

const std::string& SortingLayer::Name() const {
    return LayerList::Load().NameOf(m_id);
}

void SortingLayer::Read(const ContentNode& node) {
    *this = SortingLayer(node.String());
    // An unknown name has become "Default" by now, so its name differs from the text, while the
    // text "Default" itself passes.
    if (Name() != node.String()) node.Fail(Format("unknown sorting layer \"{0}\"", node.String()));
}

}  // namespace Nalvo::Engine
