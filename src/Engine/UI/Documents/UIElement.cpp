/*
 * Lays out a tree of elements through Dear ImGui and finds elements by name. Present wraps the
 * virtual Draw of one element and records its bounds; a container's Draw presents its visible
 * children, and so the pass goes down the tree.
 */
#include "Engine/UI/Documents/UIElement.h"

#include <imgui.h>

#include "Engine/Core/Format.h"

namespace Nalvo::Engine {

void UIElement::Present(UIPass& pass, float width) {
    // The address serves as the ID, so controls with equal captions stay apart.
    ImGui::PushID(this);
    ImGui::BeginGroup();
    // It takes its whole width, however little it holds.
    const ImVec2 start = ImGui::GetCursorPos();
    ImGui::Dummy({width, Style.Height * pass.Scale});
    ImGui::SetCursorPos(start);
    Draw(pass, {width, Style.Height * pass.Scale});
    ImGui::EndGroup();
    ImGui::PopID();

    const float screenHeight = ImGui::GetIO().DisplaySize.y;
    const ImVec2 topLeft = ImGui::GetItemRectMin();
    const ImVec2 bottomRight = ImGui::GetItemRectMax();
    // ImGui counts y from the top, so the edges swap: on a screen 1000 high, 100 to 300 becomes
    // 700 to 900.
    m_screenBounds = {{topLeft.x, screenHeight - bottomRight.y}, {bottomRight.x, screenHeight - topLeft.y}};
}

void UIElement::Draw(UIPass& pass, glm::vec2 size) {
    if (!Style.Scrolls) {
        DrawChildren(pass, size.x);
        return;
    }
    ImGui::BeginChild("Scroll", {size.x, 0.0f});
    // This must stand between BeginChild and EndChild to move the child's own window.
    if (pass.ScrollBy != 0.0f) ImGui::SetScrollY(ImGui::GetScrollY() + pass.ScrollBy);
    DrawChildren(pass, ImGui::GetContentRegionAvail().x);
    ImGui::EndChild();
}

void UIElement::DrawChildren(UIPass& pass, float width) {
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    float rowWidth = 0.0f;
    for (const std::unique_ptr<UIElement>& child : m_children) {
        if (!child->IsVisible()) continue;
        const UIStyle& style = child->Style;
        const float childWidth = style.Width > 0.0f ? style.Width * pass.Scale : width * style.WidthPercent / 100.0f;
        // The gap counts too: in a width of 600 with a gap of 6, two children of 300 need 606 and
        // wrap, while two of 294 share a row.
        if (rowWidth > 0.0f && rowWidth + childWidth <= width) {
            ImGui::SameLine();
        } else {
            rowWidth = 0.0f;
        }
        child->Present(pass, childWidth);
        rowWidth += childWidth + gap;
    }
}

UIElement* UIElement::Find(std::string_view name) const {
    for (const std::unique_ptr<UIElement>& child : m_children) {
        // The search goes depth first, so a match inside an earlier child wins over a later
        // sibling.
        if (UIElement* const found = child->Name() == name ? child.get() : child->Find(name)) return found;
    }
    return nullptr;
}

void UIElement::ThrowMissing(std::string_view name) {
    throw std::invalid_argument(Format("The document has no element \"{0}\" of the kind asked for", name));
}

}  // namespace Nalvo::Engine
