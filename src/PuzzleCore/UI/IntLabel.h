#pragma once

#include <string>

#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {
class Text;
}

namespace Nalvo::PuzzleCore::UI {

/// Base of the labels that show one number in an authored format.
class IntLabel : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void Validate() const override;

protected:
    void Show(int value);

private:
    Ref<Engine::Text> m_label;
    std::string m_format = "{0}";
    int m_offset = 0;  ///< added to the value; 1 turns an index into a number
};

}  // namespace Nalvo::PuzzleCore::UI
