#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Asset.h"

namespace Nalvo::PuzzleCore::Grid {

/// A level's text, with an optional extra: a SquareGridLevelExtraAsset, or the shapes that the hand starts with.
class LevelAsset {
public:
    /// Reads the path of a text alone, or `{"levelAsset": ..., "extraAsset": ...}`.
    void Read(const Engine::ContentNode& node);

    const Ref<Engine::TextAsset>& LevelTextAsset() const { return m_levelAsset; }
    void SetLevelTextAsset(Ref<Engine::TextAsset> text) { m_levelAsset = std::move(text); }

    const Ref<Engine::Asset>& LevelExtraAsset() const { return m_extraAsset; }
    void SetLevelExtraAsset(Ref<Engine::Asset> extra) { m_extraAsset = std::move(extra); }

    /// The extra asset, when it is a `T`.
    template <class T>
    Ref<T> GetExtraAsset() const {
        return m_extraAsset.As<T>();
    }

private:
    Ref<Engine::TextAsset> m_levelAsset;
    Ref<Engine::Asset> m_extraAsset;
};

}  // namespace Nalvo::PuzzleCore::Grid
