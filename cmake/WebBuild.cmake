# The web page: the graphics half, the screen-file rules, the picture
# pipeline, the Adjust dialog's model and vux's conversions and exports
# compiled to WebAssembly with Emscripten, with the page's own files around
# them. Included by the top-level CMakeLists.txt when building with
# Emscripten's toolchain (scripts/build-web.sh).

# The same C++ exceptions as everywhere else: the readers raise them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Clang calls a cap that a narrower type already keeps (16-bit counts against
# the playback's point cap) a comparison that is always false; GCC, which
# builds the programs, does not. The cap stays for when the type widens.
target_compile_options(project_warnings INTERFACE -Wno-tautological-constant-out-of-range-compare)

# This toolchain's standard library lacks <stop_token> and std::jthread; the
# page's stand-ins for them come first on the include path (src/web/shim).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/web/shim)

# vux build's manifest reader takes toml++'s header from the build machine;
# Emscripten's toolchain looks only in its own system folder.
find_path(TOMLPLUSPLUS_INCLUDE_DIR toml++/toml.h REQUIRED PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
    NO_DEFAULT_PATH)

add_subdirectory(src/vcl/core)
add_subdirectory(src/vcl/graphics)
add_subdirectory(src/screen)
add_subdirectory(src/files)
add_subdirectory(src/render)
add_subdirectory(src/formats)
add_subdirectory(src/app)
add_subdirectory(src/cli)
add_subdirectory(src/web)

if(VUX_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests/web)
endif()
