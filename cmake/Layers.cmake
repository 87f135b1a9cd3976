# The headers that nearly every source file needs, compiled once for all layers.
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/CommonHeaders.cpp" CONTENT "")
add_library(CommonHeaders OBJECT "${PROJECT_BINARY_DIR}/CommonHeaders.cpp")
set(FENDLE_COMMON_HEADERS
    <algorithm> <array> <chrono> <coroutine> <filesystem> <functional> <map> <memory> <optional> <ranges> <span>
    <string> <unordered_map> <variant> <vector> <glm/glm.hpp> <pcg_random.hpp>)
target_precompile_headers(CommonHeaders PRIVATE ${FENDLE_COMMON_HEADERS})

# add_layer(<folder> [ABOVE <layer>] [USES <library>...])
#
# Makes a library of the sources in src/<folder>. It can call the layer it stands above, and the layers under that.
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "ABOVE" "USES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${name}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    add_library(${name} STATIC ${sources} "${PROJECT_BINARY_DIR}/CommonHeaders.cpp")
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${layer_ABOVE} PRIVATE ${layer_USES})
    target_precompile_headers(${name} REUSE_FROM CommonHeaders)
endfunction()
