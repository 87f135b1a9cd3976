#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/EnumNames.h"
#include "Engine/Input/IPointerHandler.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Documents/UIElement.h"

namespace Nalvo::Engine {

class DrawList;
class UISurface;

enum class UIElementKind { Container, Label, Button };
NALVO_ENUM_NAMES(UIElementKind, Container, Label, Button)

/// A tree of named elements for developers' tools, drawn above the whole game. It shows while its root and one of the
/// root's children are visible, and then catches the pointer within its area. A drag up or down scrolls it.
class UIDocument final : public Component, public IPointerHandler {
public:
    /// The margins of the screen that it keeps clear: the top and the bottom in units, the sides in pixels.
    struct Insets {
        float Left = 0.0f;
        float Bottom = 0.0f;
        float Right = 0.0f;
        float Top = 0.0f;

        bool operator==(const Insets&) const = default;
    };

    UIDocument();
    ~UIDocument() override;

    /// The document drawn topmost at a pixel, if any.
    static Ref<UIDocument> At(glm::vec2 screenPosition);

    void Describe(Fields& fields) override;
    void Validate() const override;

    /// It holds the authored elements once the document has woken.
    UIElement& Root() { return m_root; }
    bool IsShowing() const;

    /// A document scales with the height of the screen.
    float UnitsPerPixel() const;

    const Insets& GetInsets() const { return m_insets; }
    void SetInsets(const Insets& insets) { m_insets = insets; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    /// A press reaches the controls only when it is known not to be the beginning of a scroll.
    enum class Gesture { None, Undecided, Scrolling, Pressing };

    struct AuthoredElement {
        void Describe(Fields& fields);
        void AddTo(UIElement& parent) const;

        UIElementKind Kind = UIElementKind::Container;
        std::string Name;
        std::string Text;
        UIStyle Style;
        std::vector<AuthoredElement> Children;
    };

    void Awake() override;
    void Update() override;
    void OnDisable() override { CloseSurface(); }

    void OpenSurface(float scale);
    void CloseSurface();
    void PlaceSurface();
    void ReadKeysAndWheel();
    void Draw(DrawList& list);

    static inline std::vector<UIDocument*> s_showing;  ///< back to front

    std::vector<AuthoredElement> m_elements;
    float m_referenceHeight = 1440.0f;
    float m_fontSize = 26.0f;
    bool m_hugsBottom = false;

    UIElement m_root;
    Insets m_insets;
    std::unique_ptr<UISurface> m_surface;  ///< only while it shows
    Gesture m_gesture = Gesture::None;
    glm::vec2 m_pointer{0.0f};
};

}  // namespace Nalvo::Engine
