/*
 * Saves and loads string dictionaries as JSON through the platform's storage. Both tasks catch
 * standard exceptions themselves, so a caller sees a failed load as an empty optional and is not
 * told of a failed save.
 */
#include "Puzzle/Utils/FileUtils.h"

#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Platform.h"

namespace Nalvo::Puzzle::Utils::FileUtils {

namespace {

using Json = nlohmann::ordered_json;

Engine::Storage& Files() {
    return Engine::Platform::Current().GetStorage();
}

std::string Serialise(const Dictionary& dictionary) {
    constexpr int Indent = 2;
    Json json = Json::object();
    // ordered_json writes the keys in the order they are inserted here, not sorted.
    for (const auto& [key, value] : dictionary) json[key] = value;
    return json.dump(Indent);
}

std::optional<Dictionary> Parse(const std::string& text) {
    // A blank file counts as no dictionary; the parser would throw on it.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    const Json json = Json::parse(text);
    if (json.is_null()) return std::nullopt;
    if (!json.is_object()) throw std::runtime_error("The file holds no JSON object");

    Dictionary dictionary;
    // get throws on a value that is not a string, so one number among the values makes the whole
    // load yield nothing.
    for (const auto& [key, value] : json.items()) dictionary[key] = value.get<std::string>();
    return dictionary;
}

}  // namespace

std::filesystem::path GetFullPath(std::string_view filename) {
    // Appended as text, so a dot in the name survives: "save.v2" becomes "save.v2.txt".
    return Files().Folder() / (std::string(filename) + ".txt");
}

// The parameters are taken by value so that the coroutine owns them while it is suspended;
// references could dangle by then.
Task<> SaveDictionary(std::string filename, Dictionary dictionary) {
    try {
        // Serialising inside the try also catches what dump throws, as on text that is not valid
        // UTF-8.
        co_await Files().WriteFile(GetFullPath(filename), Serialise(dictionary));
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

Task<std::optional<Dictionary>> LoadDictionary(std::string filename) {
    try {
        co_return Parse(co_await Files().ReadFile(GetFullPath(filename)));
    } catch (const std::exception& error) {
        // Until the first save there is no file, which is no fault.
        const auto* const systemError = dynamic_cast<const std::system_error*>(&error);
        if (systemError && systemError->code() == std::errc::no_such_file_or_directory) {
            Log::Info("No {0} yet", GetFullPath(filename).filename().string());
        } else {
            Log::Info("Exception: {0}", Engine::ErrorText(error));
        }
    }
    // Reached only after a caught error; a successful read has already returned.
    co_return std::nullopt;
}

}  // namespace Nalvo::Puzzle::Utils::FileUtils
