/*
 * Runs a Dear ImGui context for one document and turns its output into draw calls. Point, Press
 * and Type each set one piece of input and run a pass at once, while Scroll only adds up until the
 * next pass. RunPass lays out the tree, measures the covered area and then notifies the worked
 * controls; Draw later hands on the picture of the last pass. ImGui's current context is global,
 * so each entry point that uses it selects its own first.
 */
#include "Engine/UI/Documents/UISurface.h"

#include <algorithm>

#include <imgui.h>

#include "Engine/Core/Errors.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Font.h"
#include "Engine/Platform/Platform.h"
#include "Engine/UI/Documents/UIElement.h"

namespace Nalvo::Engine {

namespace {

constexpr std::pair<ImGuiKey, Key> EditingKeys[] = {
    {ImGuiKey_Enter, Key::Enter},    {ImGuiKey_Backspace, Key::Backspace}, {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right},    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End}};

constexpr float Margin = 10.0f;
constexpr float ScrollbarWidth = 24.0f;
constexpr ImGuiWindowFlags BareWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove;

void ApplyLook(ImGuiStyle& style, float scale) {
    style.WindowBorderSize = 0.0f;
    style.WindowPadding = {Margin, Margin};
    style.ItemSpacing = {6.0f, 6.0f};
    style.FramePadding = {6.0f, 6.0f};
    style.FrameRounding = style.GrabRounding = 10.0f;
    style.ScrollbarSize = ScrollbarWidth;
    // The sizes above are in units and become pixels here, so a size set after this call would
    // stay unscaled.
    style.ScaleAllSizes(scale);

    const auto paint = [&style](ImColor color, std::initializer_list<ImGuiCol> parts) {
        for (const ImGuiCol part : parts) style.Colors[part] = color;
    };
    paint({16, 13, 48}, {ImGuiCol_WindowBg});
    paint({39, 36, 89}, {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive});
    paint({52, 56, 122}, {ImGuiCol_Button, ImGuiCol_ButtonHovered});
    paint({36, 150, 145}, {ImGuiCol_ButtonActive, ImGuiCol_SliderGrab, ImGuiCol_SliderGrabActive});
}

Vertex ToVertex(const ImDrawVert& vertex) {
    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
    return {
        {vertex.pos.x, vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, Tint::Covering({color.x, color.y, color.z, color.w})};
}

}  // namespace

UISurface::UISurface(UIElement& root, float scale, float fontSize)
    : m_root(root),
      m_scale(scale),
      m_context(ImGui::CreateContext(), &ImGui::DestroyContext),
      m_lastPassTime(Time::RealNow()) {
    ImGui::SetCurrentContext(m_context.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    // The KeysDown array is indexed by the engine's own key codes, as Press does; the map tells
    // ImGui where to look for its editing keys.
    for (const auto& [theirs, ours] : EditingKeys) io.KeyMap[theirs] = static_cast<int>(ours);
    ApplyLook(ImGui::GetStyle(), scale);

    constexpr float SmallestFont = 6.0f;
    // A size of 26 at a scale of 0.5 gives 13 pixels; at 0.1 it would round to 3, and the minimum
    // of 6 applies.
    LoadFont(std::max(SmallestFont, std::round(fontSize * scale)));
}

UISurface::~UISurface() {
    // A surface that closes while a field has the focus must still turn the display's text input
    // off.
    SetTyping(false);
}

void UISurface::LoadFont(float pixels) {
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    fonts.AddFontFromFileTTF(FontFile(FontWeight::Bold).c_str(), pixels);

    unsigned char* opacities = nullptr;
    glm::ivec2 size{0};
    fonts.GetTexDataAsAlpha8(&opacities, &size.x, &size.y);
    Bitmap picture(size);
    // The multiplication copies the opacity into all four bytes: 0x80 becomes 0x80808080.
    for (Pixel& pixel : picture.Pixels()) pixel = *opacities++ * 0x01010101u;

    m_fontTexture = Platform::Current().Display().Graphics().CreateTexture(size);
    m_fontTexture->Write({0, 0}, picture);
}

bool UISurface::IsOnScrollbar(glm::vec2 screenPosition) const {
    // At a scale of 0.5 this is the rightmost 17 pixels, the margin included; the height is not
    // looked at.
    return screenPosition.x >= m_covered.Max.x - (Margin + ScrollbarWidth) * m_scale;
}

void UISurface::RunPass() {
    constexpr double ShortestPass = 0.0001;
    ImGui::SetCurrentContext(m_context.get());
    ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 screen = Platform::Current().Display().Size();
    io.DisplaySize = {screen.x, screen.y};
    const double elapsed = Time::RealNow() - std::exchange(m_lastPassTime, Time::RealNow());
    // Several passes can run within one frame, with next to no time between them, but ImGui needs
    // a step above 0.
    io.DeltaTime = static_cast<float>(std::max(ShortestPass, elapsed));

    const Bounds& area = m_placement.Area;
    ImGui::NewFrame();
    // The pivot pins the bottom left corner, so a window that hugs the bottom grows upward. A
    // height of 0 below lets ImGui fit it to the content.
    ImGui::SetNextWindowPos({area.Min.x, screen.y - area.Min.y}, ImGuiCond_Always, {0.0f, 1.0f});
    ImGui::SetNextWindowSize({area.Size().x, m_placement.HugsBottom ? 0.0f : area.Size().y});
    ImGui::Begin("Document", nullptr, BareWindow);
    // Taking the scroll amount resets it, so a further pass in the same frame does not scroll
    // again.
    UIPass pass{.Scale = m_scale, .ScrollBy = std::exchange(m_scrollBy, 0.0f)};
    m_root.Present(pass, ImGui::GetContentRegionAvail().x);
    m_covered = {area.Min, {area.Max.x, area.Min.y + ImGui::GetWindowHeight()}};
    ImGui::End();
    ImGui::Render();

    SetTyping(io.WantTextInput);
    for (const Ref<UIElement>& control : pass.Worked) {
        // An earlier handler may have removed this control from the tree, so the reference is
        // checked just before its turn.
        if (control) RunGuarded([&] { control->Notify(); });
    }
}

void UISurface::Point(glm::vec2 screenPosition, bool isDown) {
    ImGui::SetCurrentContext(m_context.get());
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {screenPosition.x, io.DisplaySize.y - screenPosition.y};
    io.MouseDown[ImGuiMouseButton_Left] = isDown;
    RunPass();
}

void UISurface::Leave() {
    // The y is flipped in Point, so both coordinates end up at -FLT_MAX, which ImGui reads as no
    // mouse.
    Point({-FLT_MAX, FLT_MAX}, false);
}

void UISurface::Press(Key key) {
    // The key goes down in one pass and up in the next, so ImGui sees a full stroke even within
    // one frame.
    for (const bool isDown : {true, false}) {
        ImGui::SetCurrentContext(m_context.get());
        ImGui::GetIO().KeysDown[static_cast<int>(key)] = isDown;
        RunPass();
    }
}

void UISurface::Type(const std::string& text) {
    ImGui::SetCurrentContext(m_context.get());
    ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
    RunPass();
}

void UISurface::Draw(DrawList& list) {
    ImGui::SetCurrentContext(m_context.get());
    const ImDrawData* const picture = ImGui::GetDrawData();
    if (!picture) return;

    for (const ImDrawList* window : std::span(picture->CmdLists, picture->CmdListsCount)) {
        // The indices of a window count from its own first vertex, so the vertices are gathered
        // anew for each window.
        m_vertices.clear();
        std::ranges::transform(window->VtxBuffer, std::back_inserter(m_vertices), &ToVertex);
        for (const ImDrawCmd& command : window->CmdBuffer) {
            const ImVec4& clip = command.ClipRect;
            if (command.ElemCount == 0 || clip.z <= clip.x || clip.w <= clip.y) continue;
            list.SetClip({{clip.x, clip.y}, {clip.z, clip.w}});
            list.Add(*m_fontTexture, m_vertices, {window->IdxBuffer.Data + command.IdxOffset, command.ElemCount});
        }
    }
    // The clip is opened to the full size again, or later drawing in this list would be cut to the
    // last command's rectangle.
    list.SetClip({{0.0f, 0.0f}, list.Size()});
}

void UISurface::SetTyping(bool isTyping) {
    // This runs after each pass, but the display is told only when the state changes.
    if (std::exchange(m_isTyping, isTyping) != isTyping) Platform::Current().Display().SetTextInputActive(isTyping);
}

}  // namespace Nalvo::Engine
