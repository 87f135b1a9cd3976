/*
 * Loads assets by name from a folder or from substitute texts, and keeps them so that each name
 * leads to one shared asset. Load looks a file up, and if it is new, makes the asset, registers it
 * and then reads it, which can lead back into Load for the assets it names. m_includeChain finds
 * files that include each other, and m_loadDepth bounds the recursion.
 */
#include "Engine/Scene/Content.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/Format.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

namespace {

/// Loading recurses along the nesting of a file, which therefore needs a limit.
constexpr int DeepestNesting = 64;

// Compares whole steps of the path: "a/../b" is refused, while "a..b" is an ordinary name.
bool StaysInsideFolder(const std::filesystem::path& file) {
    return file.is_relative() && std::ranges::find(file, "..") == file.end();
}

}  // namespace

Content::Content(std::filesystem::path folder, TypeRegistry types)
    : m_folder(std::move(folder)), m_types(std::move(types)) {}

Content::~Content() = default;

void Content::Substitute(std::string file, std::string text) {
    // The name includes the extension. A substitute for a JSON file has to come before that file
    // is first parsed, since Parse keeps its document.
    m_substitutes[std::move(file)] = std::move(text);
}

std::string Content::ReadText(const std::string& file) const {
    if (const auto substitute = m_substitutes.find(file); substitute != m_substitutes.end()) return substitute->second;

    std::ifstream stream;
    // A path that leads out of the folder ends in the same error as a missing file, as Exists
    // refuses both.
    if (Exists(file)) stream.open(m_folder / file, std::ios::binary);
    if (!stream.is_open()) throw ContentError(Format("Cannot read {0} in {1}", file, m_folder.string()));
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
}

void Content::ReadIncluded(const ContentNode& include, const std::function<void(const ContentNode&)>& read) {
    const std::string file = include.String() + std::string(Asset::FileExtension);
    // The file of the asset itself is not in the chain. If a includes b and b includes a, the
    // chain grows to b, a, and the second b is caught.
    if (std::ranges::find(m_includeChain, file) != m_includeChain.end()) {
        include.Fail(Format("{0} includes itself", file));
    }
    if (!Exists(file)) include.Fail(Format("there is no file {0}", file));

    m_includeChain.push_back(file);
    // Runs on an exception too, so a failed include does not stay in the chain.
    const ScopeExit leave([this] { m_includeChain.pop_back(); });
    read(Parse(file));
}

Asset& Content::Load(const AssetKind& kind, const std::string& path) {
    const std::string file = path + std::string(kind.FileExtension);
    // This also finds an asset that is still being read, which is what ends a circle of assets
    // naming each other.
    if (const Ref<Asset> known = m_assetsByFile[file]) {
        if (!kind.Accepts(*known))
            throw ContentError(Format("{0} is no {1}", file, TypeRegistry::ShortName(*kind.Type)));
        return *known;
    }

    const std::size_t countBefore = m_assets.size();
    // An asset loaded in the middle of an include starts with an empty chain, since it may rightly
    // include the same files. The outer chain comes back afterwards, even on failure.
    const ScopeExit restoreChain([this, outer = std::exchange(m_includeChain, {})] { m_includeChain = outer; });
    try {
        return kind.HasOwnFormat ? LoadOwnFormat(kind, path, file) : LoadJson(kind, path, Parse(file));
    } catch (...) {
        // Drops the failed asset together with those loaded on its behalf, which stand after it in
        // the list.
        m_assets.resize(countBefore);
        throw;
    }
}

Asset& Content::Load(const AssetKind& kind, const ContentNode& reference) {
    // Assets written in place can include the file that they stand in, and so nest without end.
    const ScopeExit leave([this] { --m_loadDepth; });
    // Level 64 still loads and level 65 fails. The count is taken back on every way out, this
    // failure included.
    if (++m_loadDepth > DeepestNesting) reference.Fail("assets are nested too deeply");
    if (reference.IsObject() && !kind.HasOwnFormat) return LoadJson(kind, "", reference);

    const std::string file = reference.String() + std::string(kind.FileExtension);
    // The other Load makes these checks too, but here an error can point at the reference that
    // asked for the file.
    const Ref<Asset> known = m_assetsByFile[file];
    if (!known && !Exists(file)) reference.Fail(Format("there is no file {0}", file));
    if (known && !kind.Accepts(*known))
        reference.Fail(Format("{0} is no {1}", file, TypeRegistry::ShortName(*kind.Type)));
    return Load(kind, reference.String());
}

Asset& Content::LoadOwnFormat(const AssetKind& kind, const std::string& path, const std::string& file) {
    // The cast relies on each kind with its own format deriving from FileAsset.
    const auto asset = std::static_pointer_cast<FileAsset>(kind.MakeDefault());
    Keep(asset, path, kind.FileExtension);
    // Stays outside the try, because its error names the file already.
    std::string text = ReadText(file);
    try {
        asset->Parse(std::move(text));
    } catch (const std::exception& error) {
        throw ContentError(Format("{0}: {1}", file, error.what()));
    }
    return *asset;
}

Asset& Content::LoadJson(const AssetKind& kind, const std::string& path, const ContentNode& node) {
    // A kind that has no default to make cannot do without "type". Elsewhere it is optional, and
    // can choose another type that the kind accepts.
    const std::optional<ContentNode> type = kind.MakeDefault ? node.Find("type") : node.Get("type");
    const std::shared_ptr<Asset> asset =
        type ? m_types.AssetType(type->String(), *type).MakeAsset() : kind.MakeDefault();
    if (!kind.Accepts(*asset)) type->Fail(Format("a {0} is needed here", TypeRegistry::ShortName(*kind.Type)));

    // It is known by its name before it is read, so that assets may name each other.
    Keep(asset, path, kind.FileExtension);
    asset->Read(node);
    ValidateAt(node, *asset);
    return *asset;
}

void Content::Keep(std::shared_ptr<Asset> asset, const std::string& path, std::string_view extension) {
    asset->m_path = path;
    // An asset written in place has no path and so cannot be found by name.
    if (!path.empty()) m_assetsByFile[path + std::string(extension)] = asset.get();
    m_assets.push_back(std::move(asset));
}

bool Content::Exists(const std::string& file) const {
    // With an error code, a failing file system query counts as a missing file and does not throw.
    std::error_code ignored;
    return m_substitutes.contains(file) ||
           (StaysInsideFolder(file) && std::filesystem::is_regular_file(m_folder / file, ignored));
}

ContentNode Content::Parse(const std::string& file) {
    using Json = nlohmann::ordered_json;
    // A reference to the stored entry, which stays empty when parsing throws, so that the next
    // call tries again.
    std::shared_ptr<const Json>& document = m_documents[file];
    const auto limitNesting = [&file](int depth, Json::parse_event_t, Json&) {
        // Stops the parser as soon as it gets too deep, before anything recurses over the finished
        // document.
        if (depth > DeepestNesting) throw ContentError(Format("{0} is nested too deeply", file));
        return true;
    };
    try {
        if (!document) document = std::make_shared<const Json>(Json::parse(ReadText(file), limitNesting));
    } catch (const Json::exception& error) {
        throw ContentError(Format("{0}: {1}", file, error.what()));
    }
    return {*document, file};
}

}  // namespace Nalvo::Engine
