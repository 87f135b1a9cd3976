#pragma once

#include <memory>
#include <vector>

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/IDisplay.h"
#include "Engine/Platform/PlatformEvent.h"

struct ImGuiContext;

namespace Nalvo::Engine {

class UIElement;

/// What a document needs only while it shows: a Dear ImGui context and its font. Each piece of input gets a pass of
/// its own, so a press and a release within one frame are both seen.
class UISurface {
public:
    struct Placement {
        Bounds Area;              ///< in pixels from the bottom left
        bool HugsBottom = false;  ///< it is as high as its content, and does not fill the area
    };

    /// `scale` is the pixels to a unit, and `fontSize` is in units.
    UISurface(UIElement& root, float scale, float fontSize);
    ~UISurface();

    float Scale() const { return m_scale; }
    void Place(const Placement& placement) { m_placement = placement; }

    /// The pixels that it covers.
    const Bounds& Covered() const { return m_covered; }
    bool IsOnScrollbar(glm::vec2 screenPosition) const;

    /// Lays the elements out, then raises the events of those that were worked.
    void RunPass();

    void Point(glm::vec2 screenPosition, bool isDown);

    /// Takes the pointer away, as a lifted finger does.
    void Leave();
    void Scroll(float pixels) { m_scrollBy += pixels; }
    void Press(Key key);
    void Type(const std::string& text);

    void Draw(DrawList& list);

private:
    void LoadFont(float pixels);
    void SetTyping(bool isTyping);

    UIElement& m_root;
    float m_scale;
    std::unique_ptr<ImGuiContext, void (*)(ImGuiContext*)> m_context;
    std::unique_ptr<ITexture> m_fontTexture;
    Placement m_placement;
    Bounds m_covered;
    float m_scrollBy = 0.0f;
    double m_lastPassTime;
    bool m_isTyping = false;
    std::vector<Vertex> m_vertices;
};

}  // namespace Nalvo::Engine
