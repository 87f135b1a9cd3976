# Language level, warnings and build speed-ups, for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# Designated initializers may leave fields at their defaults. Fused multiply-add would make arm64 play differently.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Werror -ffp-contract=off)

if(FENDLE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

# The fuzzers need clang 16 or later, whose concepts can take GCC 12's ranges. All code is instrumented for coverage;
# only the fuzzers in fuzz/ link libFuzzer's main.
if(FENDLE_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A file that is compiled through an #include is taken for a header, in which private types would be a mistake.
    add_compile_options(-Wno-subobject-linkage)
else()
    # The random number library names the time of the build, which no code of ours uses.
    add_compile_options(-Wno-pch-date-time)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let it work with precompiled headers, and share its results between checkouts.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros
        "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 "${CCACHE}")
endif()

# Debian's cross-compilers do not find it.
find_program(MOLD mold)
if(MOLD AND NOT CMAKE_CROSSCOMPILING)
    add_link_options(-fuse-ld=mold)
endif()
