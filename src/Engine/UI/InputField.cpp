/*
 * Keeps the typed text apart from its label and edits it from the frame's input events while
 * focused. Every change of text or focus ends in `RefreshLabel`.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Input/Input.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"

namespace Nalvo::Engine {

namespace {

std::string WithoutLastCharacter(std::string text) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx. For the two bytes C3 A9
    // the loop drops A9, and the line after it drops C3.
    const auto continuesCharacter = [](char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; };
    while (!text.empty() && continuesCharacter(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace

void InputField::Describe(Fields& fields) {
    HitArea::Describe(fields);
    fields.Required("label", m_label);
    fields("text", m_text);
}

void InputField::SetText(std::string text) {
    m_text = std::move(text);
    RefreshLabel();
}

void InputField::Update() {
    for (const PlatformEvent& event : Input::Current().Events()) {
        // The focus is tested for each event, since one of them may take it away; what was typed
        // after Enter in the same frame is then ignored.
        if (m_isFocused) std::visit([this](const auto& input) { Handle(input); }, event);
    }
}

void InputField::Handle(const TextInput& typed) {
    SetText(m_text + typed.Text);
}

void InputField::Handle(const KeyInput& key) {
    if (key.IsDown && key.Code == Key::Backspace) SetText(WithoutLastCharacter(m_text));
    if (key.IsDown && key.Code == Key::Enter) SetFocused(false);
}

void InputField::Handle(const PointerInput& pointer) {
    const bool isPress = pointer.Phase == PointerPhase::Down;
    if (isPress && EventSystem::Probe(pointer.Position).HitObject != &Owner()) SetFocused(false);
}

void InputField::SetFocused(bool focused) {
    // Without a change nothing happens, so disabling a field that has no focus raises no
    // `OnEndEdit`.
    if (std::exchange(m_isFocused, focused) == focused) return;
    Platform::Current().Display().SetTextInputActive(focused);
    RefreshLabel();
    // Handlers get a copy, because one of them may call `SetText` while it still reads the
    // argument.
    if (!focused) OnEndEdit(std::string(m_text));
}

void InputField::RefreshLabel() const {
    m_label->SetText(m_isFocused ? m_text + "|" : m_text);
}

}  // namespace Nalvo::Engine
