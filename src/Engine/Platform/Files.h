#pragma once

#include <filesystem>
#include <string>

namespace Nalvo::Engine {

// These wait for the disk, and raise an error that names the file. The game goes through Storage instead.

std::string ReadWholeFile(const std::filesystem::path& file);

/// Creates or replaces a file that only this user can read. Whatever happens, it is left whole: old or new.
void ReplaceFile(const std::filesystem::path& file, const std::string& content);

/// Creates an empty file that only this user can read, where there is none, for a library that would make it readable
/// to all. A failure is left for the library to meet and name.
void CreatePrivateFile(const std::filesystem::path& file);

/// Makes the folder and those above it that are missing, each for this user alone, and keeps the folder itself from
/// everyone else. Raises an error that names it where it cannot, or where it is not a folder that this user owns.
void MakePrivateFolder(const std::filesystem::path& folder);

/// Raises the error of the system call that has just failed.
[[noreturn]] void ThrowLastError(const char* failure, const std::filesystem::path& path);

}  // namespace Nalvo::Engine
