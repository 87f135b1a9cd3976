#pragma once

#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "PuzzleCore/Grid/Model/BlockType.h"

namespace Nalvo::Engine {
class Fields;
class Sprite;
class Template;
}  // namespace Nalvo::Engine

namespace Nalvo::PuzzleCore::Grid {

/// How one block type looks, and what it leaves behind.
class SquareBlockParameters {
public:
    void Describe(Engine::Fields& fields);

    BlockType GetBlockType() const { return m_blockType; }

    /// The next weaker stage, the placeholder that names a bonus block's action, or `Empty`.
    BlockType SpawnBlockTypeOnDestroy() const { return m_spawnBlockTypeOnDestroy; }
    const Ref<Engine::Template>& GetTemplate() const { return m_template; }
    const Ref<Engine::Template>& PreviewTemplate() const { return m_previewTemplate; }
    const std::string& Name() const { return m_name; }
    Engine::Color GetColor() const { return m_color; }
    Engine::Color HighlightColor() const { return m_highlightColor; }
    const Ref<Engine::Sprite>& Icon() const { return m_icon; }
    const Ref<Engine::Sprite>& GoalIcon() const { return m_goalIcon; }

private:
    BlockType m_blockType = BlockType::Empty;
    BlockType m_spawnBlockTypeOnDestroy = BlockType::Empty;
    Ref<Engine::Template> m_template;
    Ref<Engine::Template> m_previewTemplate;
    std::string m_name;
    Engine::Color m_color;
    Engine::Color m_highlightColor;
    Ref<Engine::Sprite> m_icon;
    Ref<Engine::Sprite> m_goalIcon;
};

}  // namespace Nalvo::PuzzleCore::Grid
