#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace Nalvo::App {

/// What the command line asks for.
struct Options {
    std::string Mode;
    std::filesystem::path DataFolder;  ///< the mode's own
    std::optional<glm::ivec2> WindowSize;

    /// None when the command line asked only for the help or the version, which is then printed. A bad option raises
    /// an error of one line.
    static std::optional<Options> Parse(int argumentCount, const char* const* arguments);
};

/// Reads a size in pixels such as "540x960", or raises an error that says what is allowed.
glm::ivec2 ParseScreenSize(std::string_view text);

/// The content that belongs to this program, in the build folder and where it is installed alike.
std::filesystem::path FindContentFolder();

}  // namespace Nalvo::App
