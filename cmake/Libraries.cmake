# The system libraries. packages.txt names their Debian packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLiteCpp REQUIRED)

pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
pkg_check_modules(ImGui REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)

# These ask for feature macros that g++ sets anyway, and that would rule out the precompiled headers.
set_property(TARGET PkgConfig::Sdl PROPERTY INTERFACE_COMPILE_OPTIONS "")

# The key store loads libsecret when it is first asked, so only its headers are used here.
pkg_check_modules(Secret REQUIRED libsecret-1)
add_library(SecretHeaders INTERFACE)
target_include_directories(SecretHeaders SYSTEM INTERFACE ${Secret_INCLUDE_DIRS})

find_path(FENDLE_FONT_FOLDER Quicksand-Bold.ttf REQUIRED
    PATHS /usr/share/fonts /usr/local/share/fonts PATH_SUFFIXES truetype/quicksand quicksand TTF)
