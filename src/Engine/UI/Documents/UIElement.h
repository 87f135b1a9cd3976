#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Ref.h"

namespace Nalvo::Engine {

/// How much room an element takes, in the units of its document.
struct UIStyle {
    float Width = 0.0f;  ///< 0 leaves it to `WidthPercent`
    float WidthPercent = 100.0f;
    float Height = 0.0f;   ///< 0 is as high as the content
    bool Scrolls = false;  ///< a container takes the height that is left, and scrolls within it
};

/// One pass over a document's elements.
struct UIPass {
    float Scale = 1.0f;     ///< pixels to a unit
    float ScrollBy = 0.0f;  ///< pixels, toward the end

    /// The controls that the user has worked. They are told after the pass, when the tree may safely change.
    std::vector<Ref<class UIElement>> Worked;
};

/// A named part of a UIDocument. By itself it is a container, which lays out its children in rows that wrap.
class UIElement : public Object {
public:
    explicit UIElement(std::string name = {}) : m_name(std::move(name)) {}

    UIStyle Style;

    const std::string& Name() const { return m_name; }

    bool IsVisible() const { return m_isVisible; }
    void SetVisible(bool isVisible) { m_isVisible = isVisible; }

    /// Where it was last laid out, in pixels from the bottom left of the screen.
    const Bounds& ScreenBounds() const { return m_screenBounds; }

    const std::vector<std::unique_ptr<UIElement>>& Children() const { return m_children; }
    void Clear() { m_children.clear(); }

    /// Adds a new element at the end.
    template <class T>
    T& Add(std::string name = {}) {
        return static_cast<T&>(*m_children.emplace_back(std::make_unique<T>(std::move(name))));
    }

    /// The first element of this name below it. An error when there is none, or when that is no `T`.
    template <class T = UIElement>
    T& Get(std::string_view name) const {
        T* const element = dynamic_cast<T*>(Find(name));
        if (!element) ThrowMissing(name);
        return *element;
    }

    /// Lays it out at the cursor and lets it take the input. Only its surface and its parent call this.
    void Present(UIPass& pass, float width);

    /// Raises the event of a control that has been worked.
    virtual void Notify() {}

protected:
    virtual void Draw(UIPass& pass, glm::vec2 size);

private:
    UIElement* Find(std::string_view name) const;
    [[noreturn]] static void ThrowMissing(std::string_view name);
    void DrawChildren(UIPass& pass, float width);

    std::string m_name;
    bool m_isVisible = true;
    Bounds m_screenBounds;
    std::vector<std::unique_ptr<UIElement>> m_children;
};

}  // namespace Nalvo::Engine
