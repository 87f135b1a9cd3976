/*
 * Shows a tree of authored elements over the game and feeds it input. Update opens a surface once
 * something is visible, places it, passes on keys and wheel, and runs a pass; when nothing is
 * visible it closes the surface. Pointer calls arrive separately and work on the same surface,
 * with the gesture deciding whether a drag scrolls or reaches the controls. Opening and closing
 * keep the surface, its entry in the showing list and the overlay subscription in step.
 */
#include "Engine/UI/Documents/UIDocument.h"

#include <ranges>

#include "Engine/Input/Input.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/Documents/UIControls.h"
#include "Engine/UI/Documents/UISurface.h"

namespace Nalvo::Engine {

void UIDocument::AuthoredElement::Describe(Fields& fields) {
    fields("kind", Kind);
    fields("name", Name);
    fields("text", Text);
    fields("widthPercent", Style.WidthPercent);
    fields("height", Style.Height);
    fields("scrolls", Style.Scrolls);
    fields("children", Children);
}

// Only a container recurses, so children authored under a label or button are not added, and
// neither is a container's text.
void UIDocument::AuthoredElement::AddTo(UIElement& parent) const {
    if (Kind == UIElementKind::Container) {
        UIElement& container = parent.Add<UIElement>(Name);
        container.Style = Style;
        for (const AuthoredElement& child : Children) child.AddTo(container);
        return;
    }
    UILabel& label = Kind == UIElementKind::Button ? parent.Add<UIButton>(Name) : parent.Add<UILabel>(Name);
    label.Style = Style;
    label.SetText(Text);
}

UIDocument::UIDocument() = default;
UIDocument::~UIDocument() = default;

Ref<UIDocument> UIDocument::At(glm::vec2 screenPosition) {
    for (UIDocument* document : s_showing | std::views::reverse) {
        // A document hidden since its last Update is still listed until the next one closes it,
        // hence the second check.
        if (document->IsShowing() && document->m_surface->Covered().Contains(screenPosition)) return document;
    }
    return nullptr;
}

void UIDocument::Describe(Fields& fields) {
    fields("elements", m_elements);
    fields("referenceHeight", m_referenceHeight);
    fields("fontSize", m_fontSize);
    fields("hugsBottom", m_hugsBottom);
}

void UIDocument::Validate() const {
    if (m_referenceHeight <= 0.0f) throw std::invalid_argument("referenceHeight must be above 0");
}

bool UIDocument::IsShowing() const {
    // A root without children counts as hidden, as any_of over nothing is false.
    return m_root.IsVisible() && std::ranges::any_of(m_root.Children(), &UIElement::IsVisible);
}

float UIDocument::UnitsPerPixel() const {
    // With a reference height of 1440, a screen 720 pixels high gives 2 units to a pixel, which
    // Update turns into a scale of 0.5.
    return m_referenceHeight / static_cast<float>(Platform::Current().Display().Size().y);
}

void UIDocument::OnPointerDown(const PointerEvent& event) {
    if (At(event.ScreenPosition) != this) return;
    m_gesture = Gesture::Undecided;
    m_pointer = event.ScreenPosition;
}

void UIDocument::OnDrag(const PointerEvent& event) {
    if (m_gesture == Gesture::None) return;
    const glm::vec2 step = event.ScreenPosition - m_pointer;
    if (m_gesture == Gesture::Undecided) {
        // The first step settles the whole gesture: (3, -8) scrolls, while (8, 3) or an exact
        // diagonal presses. A press that began on the scrollbar goes to the controls, so that the
        // bar itself can be dragged.
        const bool scrolls = std::abs(step.y) > std::abs(step.x) && !m_surface->IsOnScrollbar(m_pointer);
        m_gesture = scrolls ? Gesture::Scrolling : Gesture::Pressing;
        // The press lands where the pointer went down, so the drag belongs to what lay there and
        // not to what it has reached since.
        if (m_gesture == Gesture::Pressing) m_surface->Point(m_pointer, true);
    }

    m_pointer = event.ScreenPosition;
    if (m_gesture == Gesture::Scrolling) {
        m_surface->Scroll(step.y);
    } else {
        m_surface->Point(m_pointer, true);
    }
}

void UIDocument::OnPointerUp(const PointerEvent& /*event*/) {
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    if (gesture == Gesture::None || gesture == Gesture::Scrolling) return;
    // A tap without a drag has not reached the controls yet, so it is pressed here before it is
    // released.
    m_surface->Point(m_pointer, true);
    m_surface->Point(m_pointer, false);
    m_surface->Leave();
}

void UIDocument::Awake() {
    for (const AuthoredElement& element : m_elements) element.AddTo(m_root);
}

void UIDocument::Update() {
    if (!IsShowing()) {
        CloseSurface();
        return;
    }
    const float scale = 1.0f / UnitsPerPixel();
    // A surface keeps the scale it was built with, so a new screen height needs a new surface.
    if (!m_surface || m_surface->Scale() != scale) OpenSurface(scale);
    PlaceSurface();
    ReadKeysAndWheel();
    m_surface->RunPass();
}

void UIDocument::OpenSurface(float scale) {
    CloseSurface();
    m_surface = std::make_unique<UISurface>(m_root, scale, m_fontSize);
    s_showing.push_back(this);
    RenderSystem::Current().OnDrawOverlay += {this, &UIDocument::Draw};

    // The first pass only measures.
    PlaceSurface();
    m_surface->RunPass();
}

void UIDocument::CloseSurface() {
    if (!m_surface) return;
    RenderSystem::Current().OnDrawOverlay -= {this, &UIDocument::Draw};
    std::erase(s_showing, this);
    m_surface.reset();
    // Without a gesture, OnDrag and OnPointerUp return before they touch the surface that is gone.
    m_gesture = Gesture::None;
}

void UIDocument::PlaceSurface() {
    const glm::vec2 screen = Platform::Current().Display().Size();
    const float scale = m_surface->Scale();
    // At a scale of 0.5, a bottom inset of 40 keeps 20 pixels clear, but a left inset of 40 keeps
    // 40.
    const Bounds area{{m_insets.Left, m_insets.Bottom * scale},
                      screen - glm::vec2(m_insets.Right, m_insets.Top * scale)};
    m_surface->Place({area, m_hugsBottom});
}

void UIDocument::ReadKeysAndWheel() {
    constexpr float UnitsPerNotch = 120.0f;
    if (s_showing.back() != this) return;
    for (const PlatformEvent& event : Input::Current().Events()) {
        if (const auto* key = std::get_if<KeyInput>(&event); key && key->IsDown) m_surface->Press(key->Code);
        if (const auto* typed = std::get_if<TextInput>(&event)) m_surface->Type(typed->Text);
        if (const auto* wheel = std::get_if<WheelInput>(&event)) {
            // Scrolling counts toward the end, hence the minus: one notch up at a scale of 0.5
            // goes 60 pixels back.
            m_surface->Scroll(-wheel->Notches.y * UnitsPerNotch * m_surface->Scale());
        }
    }
}

void UIDocument::Draw(DrawList& list) {
    m_surface->Draw(list);
}

}  // namespace Nalvo::Engine
