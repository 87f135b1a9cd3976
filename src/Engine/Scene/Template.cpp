#include "Engine/Scene/Template.h"

#include <map>

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/RectTransform.h"

namespace Nalvo::Engine {

/// Reads a tree in three passes, so that a field may name any object of it: objects, then fields, then checks.
class TemplateReader {
public:
    void Read(SceneObject& root, const ContentNode& node) {
        ReadObject(root, node);
        for (const auto& [component, fields] : m_fieldSets) Fields::Of(*component).Read(fields, {"enabled"});
        for (const auto& [component, fields] : m_declarations) ValidateAt(fields, *component);
    }

private:
    struct FieldSet {
        Component* Target;
        ContentNode Node;
    };

    /// Lays what a node says over an object, which an included file may have begun.
    void ReadObject(SceneObject& object, const ContentNode& node) {
        if (const auto include = node.Find("include")) {
            Content::Current().ReadIncluded(*include, [&](const ContentNode& file) { ReadObject(object, file); });
        }
        Fields::Of(object).Read(node, {"include", "rect", "components", "children", "overrides"});

        if (const auto rect = node.Find("rect")) ReadComponent(object, "RectTransform", *rect);
        if (const auto components = node.Find("components")) {
            for (const auto& [key, fields] : components->Members()) ReadComponent(object, key, fields);
        }
        if (const auto overrides = node.Find("overrides")) {
            for (const auto& [name, changes] : overrides->Members()) {
                ReadObject(FindNamedObjectBelow(object, name, changes), changes);
            }
        }
        if (const auto children = node.Find("children")) {
            for (const ContentNode& child : children->Elements()) ReadChild(object, child);
        }
    }

    void ReadChild(SceneObject& parent, const ContentNode& node) {
        const auto child = std::make_shared<SceneObject>();
        parent.Adopt(child);
        ReadObject(*child, node);
    }

    /// The key is the type's name; a second component of a type is told apart by a suffix, as in "Image#glow".
    void ReadComponent(SceneObject& object, std::string_view key, const ContentNode& fields) {
        Component*& component = m_components[{&object, key}];
        if (!component) {
            const TypeRegistry& types = Content::Current().Types();
            component = &object.AddComponent(types.ComponentType(key.substr(0, key.find('#')), fields).MakeComponent);
            m_declarations.push_back({component, fields});
        }
        if (const auto enabled = fields.Find("enabled")) component->SetEnabled(enabled->Bool());
        m_fieldSets.push_back({component, fields.About(object)});
    }

    std::map<std::pair<const SceneObject*, std::string_view>, Component*> m_components;
    std::vector<FieldSet> m_declarations;
    std::vector<FieldSet> m_fieldSets;  ///< overrides follow what they override
};

void Template::Read(const ContentNode& node) {
    m_root->SetName(Name());
    TemplateReader().Read(*m_root, node);
}

}  // namespace Nalvo::Engine
