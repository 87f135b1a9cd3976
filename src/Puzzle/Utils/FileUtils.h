#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Tasks/Task.h"

/// Keeps dictionaries of texts as JSON files in the app's data folder, without holding up the frame loop.
namespace Nalvo::Puzzle::Utils::FileUtils {

using Dictionary = OrderedMap<std::string, std::string>;

std::filesystem::path GetFullPath(std::string_view filename);

/// Creates or replaces the file. A failure is only logged, and leaves the old file as it was.
Task<> SaveDictionary(std::string filename, Dictionary dictionary);

/// None when the file is missing, empty, or holds no dictionary of texts.
Task<std::optional<Dictionary>> LoadDictionary(std::string filename);

}  // namespace Nalvo::Puzzle::Utils::FileUtils
