#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Object.h"

namespace Nalvo::Engine {

class ContentNode;
class Fields;

/// Authored data that is shared by everything that names it, and kept for the whole run. A field of type
/// `Ref<SomeAsset>` is given the name of a JSON file under content/, or the asset's own fields in place.
class Asset : public Object {
public:
    static constexpr std::string_view FileExtension = ".json";

    /// The path under content/ without the extension, such as "rules/merge"; empty for an asset written in place.
    const std::string& Path() const { return m_path; }

    /// The last step of the path.
    std::string Name() const { return m_path.substr(m_path.rfind('/') + 1); }

    /// Lists the authored fields.
    virtual void Describe(Fields&) {}

    /// Called once the asset is read. An error raised here stops the load, with the file's name added.
    virtual void Validate() const {}

protected:
    /// Reads the described fields, after those of the file named by "include" when there is one.
    virtual void Read(const ContentNode& node);

private:
    friend class Content;

    std::string m_path;
};

/// An asset in a format of its own. The deriving class gives its `FileExtension`.
class FileAsset : public Asset {
protected:
    /// Takes the whole file. An error raised here stops the load, with the file's name added.
    virtual void Parse(std::string text) = 0;

private:
    friend class Content;
};

/// A JSON file kept as it stands, for a reader with its own view of bad data.
class TextAsset final : public FileAsset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }

private:
    void Parse(std::string text) override { m_text = std::move(text); }

    std::string m_text;
};

}  // namespace Nalvo::Engine
