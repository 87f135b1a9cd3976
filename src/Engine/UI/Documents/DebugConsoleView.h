#pragma once

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {

class UIDocument;

/// Shows the debug console in a document with the elements "Options", "Log" and "CloseButton". The newest message is
/// at the top.
class DebugConsoleView final : public Component {
public:
    void Describe(Fields& fields) override;

    void Show();
    void Hide();

private:
    void Start() override;
    void Update() override;

    Ref<UIDocument> m_uiDocument;
};

}  // namespace Nalvo::Engine
