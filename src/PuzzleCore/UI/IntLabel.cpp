#include "PuzzleCore/UI/IntLabel.h"

#include "Engine/Core/Format.h"
#include "Engine/Scene/Fields.h"
#include "Engine/UI/Text.h"

namespace Nalvo::PuzzleCore::UI {

void IntLabel::Describe(Engine::Fields& fields) {
    fields.Required("label", m_label);
    fields("format", m_format);
    fields("offset", m_offset);
}

void IntLabel::Validate() const {
    // A malformed format raises its error here, at load.
    Format(m_format, 0);
}

void IntLabel::Show(int value) {
    m_label->SetText(Format(m_format, std::int64_t{value} + m_offset));
}

}  // namespace Nalvo::PuzzleCore::UI
