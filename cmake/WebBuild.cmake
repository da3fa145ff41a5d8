# The web page: the graphics half, the screen-file rules, the picture
# pipeline and vux's conversion stages compiled to WebAssembly with
# Emscripten, with the page's own files around them. Included by the
# top-level CMakeLists.txt when building with Emscripten's toolchain
# (scripts/build-web.sh).

# The picture libraries are C.
enable_language(C)

# The same C++ exceptions as everywhere else: the readers raise them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# This toolchain's standard library lacks <stop_token>; the page's shims for
# what it lacks come first on the include path.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/web/shim)

include(WebDecoders)

add_subdirectory(src/vcl/core)
add_subdirectory(src/vcl/graphics)
add_subdirectory(src/screen)
add_subdirectory(src/render)
add_subdirectory(src/cli)
add_subdirectory(src/web)

if(VUX_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests/web)
endif()
