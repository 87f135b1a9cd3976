#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Service.h"
#include "Engine/Scene/ContentNode.h"
#include "Engine/Scene/TypeRegistry.h"

namespace Nalvo::Engine {

/// Loads the files of the content folder, each once. A load that fails raises a ContentError and keeps nothing.
class Content : public Service<Content> {
public:
    Content(std::filesystem::path folder, TypeRegistry types);
    ~Content();

    const std::filesystem::path& Folder() const { return m_folder; }
    const TypeRegistry& Types() const { return m_types; }

    /// Has a text stand in for a file, such as "scenes/test.json", which need not exist. For tests and tools.
    void Substitute(std::string file, std::string text);

    /// The whole of a file, named from the content folder and with its extension.
    std::string ReadText(const std::string& file) const;

    /// The asset at a path such as "rules/merge".
    template <class T>
    Ref<T> Load(std::string_view path) {
        return static_cast<T*>(&Load(KindOf<T>(), std::string(path)));
    }

    /// The asset that a field names or spells out; none for null.
    template <class T>
    Ref<T> Load(const ContentNode& reference) {
        return reference.IsNull() ? nullptr : static_cast<T*>(&Load(KindOf<T>(), reference));
    }

    /// The assets of a type that have been loaded so far, oldest first.
    template <class T>
    std::vector<Ref<T>> Loaded() const {
        std::vector<Ref<T>> found;
        for (const auto& asset : m_assets) {
            if (T* const match = dynamic_cast<T*>(asset.get())) found.push_back(match);
        }
        return found;
    }

    /// Hands `read` the file that an "include" names. It fails when that file is already being included.
    void ReadIncluded(const ContentNode& include, const std::function<void(const ContentNode&)>& read);

private:
    /// What a field expects of its asset.
    struct AssetKind {
        const std::type_info* Type;
        std::string_view FileExtension;
        bool HasOwnFormat;
        std::shared_ptr<Asset> (*MakeDefault)();  ///< null when the file has to name its "type"
        bool (*Accepts)(const Asset& asset);
    };

    template <class T>
    static AssetKind KindOf() {
        AssetKind kind{&typeid(T), T::FileExtension, std::is_base_of_v<FileAsset, T>, nullptr,
                       [](const Asset& asset) { return std::is_same_v<T, Asset> || dynamic_cast<const T*>(&asset); }};
        if constexpr (std::is_default_constructible_v<T> && !std::is_same_v<T, Asset>) {
            kind.MakeDefault = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
        }
        return kind;
    }

    Asset& Load(const AssetKind& kind, const std::string& path);
    Asset& Load(const AssetKind& kind, const ContentNode& reference);
    Asset& LoadOwnFormat(const AssetKind& kind, const std::string& path, const std::string& file);
    Asset& LoadJson(const AssetKind& kind, const std::string& path, const ContentNode& node);
    void Keep(std::shared_ptr<Asset> asset, const std::string& path, std::string_view extension);
    bool Exists(const std::string& file) const;
    ContentNode Parse(const std::string& file);

    std::filesystem::path m_folder;
    TypeRegistry m_types;
    std::map<std::string, std::string> m_substitutes;
    std::map<std::string, std::shared_ptr<const nlohmann::ordered_json>> m_documents;
    std::vector<std::shared_ptr<Asset>> m_assets;
    std::map<std::string, Ref<Asset>> m_assetsByFile;
    std::vector<std::string> m_includeChain;  ///< of the asset being read
    int m_loadDepth = 0;
};

}  // namespace Nalvo::Engine
