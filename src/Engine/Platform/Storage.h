#pragma once

#include <filesystem>
#include <string>

#include "Engine/Platform/Preferences.h"
#include "Engine/Tasks/Task.h"

namespace Nalvo::Engine {

/// The data folder, which one running game has to itself, with its files and its preferences.
class Storage {
public:
    /// Creates the folder where needed. Raises an error when it cannot be written, or another game is using it. The
    /// folder and its files are kept from other users; the folder above it, which the player may have chosen, is left
    /// as it is.
    explicit Storage(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    Preferences& GetPreferences() { return m_preferences; }

    /// The whole of a file. A relative path counts from the folder. An error names the file.
    Task<std::string> ReadFile(const std::filesystem::path& file) const;

    /// Creates or replaces a file that only this user can read. Whatever happens, it is left whole: old or new.
    Task<> WriteFile(const std::filesystem::path& file, std::string content) const;

private:
    /// Held for as long as the game runs; the system lets go of it if the game is killed.
    class FolderLock {
    public:
        explicit FolderLock(const std::filesystem::path& folder);
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        ~FolderLock();

    private:
        int m_descriptor = -1;
    };

    std::filesystem::path m_folder;
    FolderLock m_lock;
    Preferences m_preferences;
};

}  // namespace Nalvo::Engine
