# The headers that nearly every source file needs, compiled once for all layers.
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/CommonHeaders.cpp" CONTENT "")
add_library(CommonHeaders OBJECT "${PROJECT_BINARY_DIR}/CommonHeaders.cpp")
set(FENDLE_COMMON_HEADERS
    <algorithm> <array> <chrono> <coroutine> <filesystem> <functional> <map> <memory> <optional> <ranges> <span>
    <string> <unordered_map> <variant> <vector> <glm/glm.hpp> <pcg_random.hpp>)
target_precompile_headers(CommonHeaders PRIVATE ${FENDLE_COMMON_HEADERS})

# list_sources(<variable> <folder>)
#
# What to compile for a folder and all below it, but for a Main.cpp. Most of a file's time goes into templates that its
# neighbours use too, so the files of each folder are compiled as one: their private names must differ.
function(list_sources variable folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${folder}/*.cpp")
    list(FILTER files EXCLUDE REGEX "(^|/)Main\\.cpp$")
    if(NOT FENDLE_COMPILE_BY_FOLDER)
        set(${variable} ${files} PARENT_SCOPE)
        return()
    endif()

    foreach(file IN LISTS files)
        cmake_path(GET file PARENT_PATH parent)
        string(MAKE_C_IDENTIFIER "All/${parent}" group)
        list(APPEND groups ${group})
        string(APPEND includes_${group} "#include \"${file}\"\n")
    endforeach()
    list(REMOVE_DUPLICATES groups)
    foreach(group IN LISTS groups)
        set(source "${CMAKE_CURRENT_BINARY_DIR}/${group}.cpp")
        file(CONFIGURE OUTPUT "${source}" CONTENT "${includes_${group}}")
        set_source_files_properties("${source}" PROPERTIES INCLUDE_DIRECTORIES "${CMAKE_CURRENT_SOURCE_DIR}")
        list(APPEND sources "${source}")
    endforeach()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# add_layer(<folder> [ABOVE <layer>] [USES <library>...])
#
# Makes a library of the sources in src/<folder>. It can call the layer it stands above, and the layers under that.
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "ABOVE" "USES")
    list_sources(sources ${name})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${layer_ABOVE} PRIVATE ${layer_USES})
    target_precompile_headers(${name} REUSE_FROM CommonHeaders)
endfunction()
