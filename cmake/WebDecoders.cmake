# The picture libraries vux links, compiled to WebAssembly from Debian's
# sources (scripts/fetch-web-sources.sh puts them in VUX_WEB_SOURCES), so that
# the page decodes PNG, JPEG, GIF and WebP with the same code as vux. Makes
# the target vux_formats that src/cli links in place of the system's
# libraries. Third-party code keeps its own warnings, unshown.
set(VUX_WEB_SOURCES "${CMAKE_SOURCE_DIR}/build-web/sources" CACHE PATH
    "The picture libraries' sources (scripts/fetch-web-sources.sh)")
foreach(library zlib libspng libjpeg-turbo giflib libwebp)
    if(NOT EXISTS "${VUX_WEB_SOURCES}/${library}")
        message(FATAL_ERROR "${library}'s sources are missing from ${VUX_WEB_SOURCES}: "
                            "run scripts/fetch-web-sources.sh first")
    endif()
endforeach()

function(add_decoder_library name directory)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} SYSTEM PUBLIC ${directory})
    target_compile_options(${name} PRIVATE -w)
endfunction()

set(zlib_dir ${VUX_WEB_SOURCES}/zlib)
add_decoder_library(web_zlib ${zlib_dir}
    ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
    ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
    ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)

set(spng_dir ${VUX_WEB_SOURCES}/libspng/spng)
add_decoder_library(web_spng ${spng_dir} ${spng_dir}/spng.c)
target_link_libraries(web_spng PUBLIC web_zlib)

set(gif_dir ${VUX_WEB_SOURCES}/giflib)
add_decoder_library(web_gif ${gif_dir}
    ${gif_dir}/dgif_lib.c ${gif_dir}/gif_err.c ${gif_dir}/gifalloc.c
    ${gif_dir}/openbsd-reallocarray.c)

set(webp_dir ${VUX_WEB_SOURCES}/libwebp)
file(GLOB webp_sources ${webp_dir}/src/dec/*.c ${webp_dir}/src/dsp/*.c
                       ${webp_dir}/src/utils/*.c ${webp_dir}/src/demux/*.c)
add_decoder_library(web_webp ${webp_dir}/src ${webp_sources})
target_include_directories(web_webp PRIVATE ${webp_dir})

# libjpeg-turbo by its own build, which makes its configuration headers;
# without SIMD, whose results the plain C code matches bit for bit.
include(ExternalProject)
set(jpeg_install ${CMAKE_BINARY_DIR}/libjpeg-turbo)
ExternalProject_Add(web_jpeg_build
    SOURCE_DIR ${VUX_WEB_SOURCES}/libjpeg-turbo
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_INSTALL_PREFIX=${jpeg_install} -DENABLE_SHARED=OFF -DWITH_SIMD=OFF
               -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF -DCMAKE_C_FLAGS=-w
               -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
    BUILD_COMMAND ${CMAKE_COMMAND} --build . --target turbojpeg-static
    INSTALL_COMMAND ${CMAKE_COMMAND} -E make_directory ${jpeg_install}/include ${jpeg_install}/lib
    COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/turbojpeg.h ${jpeg_install}/include/
    COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libturbojpeg.a ${jpeg_install}/lib/
    BUILD_BYPRODUCTS ${jpeg_install}/lib/libturbojpeg.a)
file(MAKE_DIRECTORY ${jpeg_install}/include)
add_library(web_turbojpeg STATIC IMPORTED)
set_target_properties(web_turbojpeg PROPERTIES
    IMPORTED_LOCATION ${jpeg_install}/lib/libturbojpeg.a
    INTERFACE_INCLUDE_DIRECTORIES ${jpeg_install}/include)
add_dependencies(web_turbojpeg web_jpeg_build)

add_library(vux_formats INTERFACE)
target_link_libraries(vux_formats INTERFACE web_spng web_turbojpeg web_gif web_webp)
