#pragma once

#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Input/IPointerHandler.h"
#include "Engine/Platform/PlatformEvent.h"
#include "Engine/UI/HitArea.h"

namespace Nalvo::Engine {

class Text;

/// One line of text to type into. A click gives it the focus; Enter, or a press elsewhere, takes the focus away.
class InputField final : public HitArea, public IPointerHandler {
public:
    /// Raised with the text when the field loses the focus.
    Event<const std::string&> OnEndEdit;

    void Describe(Fields& fields) override;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);

    void OnPointerClick(const PointerEvent&) override { SetFocused(true); }

private:
    void OnEnable() override { RefreshLabel(); }
    void OnDisable() override { SetFocused(false); }
    void Update() override;

    void Handle(const TextInput& typed);
    void Handle(const KeyInput& key);
    void Handle(const PointerInput& pointer);
    void Handle(const auto&) {}

    void SetFocused(bool focused);
    void RefreshLabel() const;

    Ref<Text> m_label;
    std::string m_text;
    bool m_isFocused = false;
};

}  // namespace Nalvo::Engine
