/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with the
 * object.
 */
#include "Engine/Platform/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace Nalvo::Engine {

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "fendle-XXXXXX";
    // mkdtemp fills in the X's in place, so name is the real path only afterwards.
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "Could not create " + name);
    m_path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace Nalvo::Engine
