# Installs VUX Writer as a desktop program (GNUInstallDirs layout: program,
# launcher, icons in the hicolor theme, the screen-file type, AppStream
# metainfo, manual pages) and packs the same files as a Debian package:
#   cmake --install build --prefix /usr     (or DESTDIR=... for staging)
#   cd build && cpack -G DEB
include(GNUInstallDirs)

set(VUX_HOMEPAGE_URL "https://github.com/vuxwriter/VuxWriter"
    CACHE STRING "Home page named in the AppStream metainfo and the Debian package")
set(VUX_SCREENSHOT_URL
    "https://raw.githubusercontent.com/vuxwriter/VuxWriter/main/docs/screenshot.png"
    CACHE STRING "Published copy of docs/screenshot.png named in the AppStream metainfo")
set(VUX_PACKAGE_MAINTAINER "VUX Writer maintainers <maintainers@vuxwriter.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

# The catalogue id of AppStream is reverse-DNS by its rules; everything the
# running program announces (desktop file name, window class, icon, binary)
# is the short name "vuxwriter".
set(VUX_APPSTREAM_ID io.github.vuxwriter.VuxWriter)

set(data_dir ${PROJECT_SOURCE_DIR}/data)
set(resources_dir ${PROJECT_SOURCE_DIR}/src/app/resources)

# The build output keeps its name (the README starts build/src/VuxWriter);
# installed, the program takes the lower-case name the launcher runs.
install(PROGRAMS $<TARGET_FILE:VuxWriter> DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME vuxwriter)

install(FILES ${data_dir}/vuxwriter.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

foreach(size 16 32 48)
    install(FILES ${resources_dir}/vuxwriter-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME vuxwriter.png)
endforeach()
install(FILES ${data_dir}/icons/vuxwriter.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES ${data_dir}/vuxwriter.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

set(metainfo ${PROJECT_BINARY_DIR}/${VUX_APPSTREAM_ID}.metainfo.xml)
configure_file(${data_dir}/vuxwriter.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog go in compressed, as Debian keeps them:
# gzip -9n stores no name or time, so the same text packs to the same bytes.
find_program(VUX_GZIP gzip REQUIRED)
function(vux_install_gzipped file destination)
    get_filename_component(name ${file} NAME)
    set(packed ${PROJECT_BINARY_DIR}/gzipped/${name}.gz)
    add_custom_command(OUTPUT ${packed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/gzipped
        COMMAND ${VUX_GZIP} -9 -n -c ${file} > ${packed}
        DEPENDS ${file} VERBATIM)
    add_custom_target(gzip_${name} ALL DEPENDS ${packed})
    install(FILES ${packed} DESTINATION ${destination})
endfunction()
function(vux_install_man_page page)
    vux_install_gzipped(${page} ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
vux_install_man_page(${data_dir}/vuxwriter.1)

# The command-line companion, when it is part of the build.
if(TARGET vux)
    # Installed programs find their libraries in the system's library
    # folders; no search path of their own.
    set_target_properties(vux PROPERTIES INSTALL_RPATH "")
    install(TARGETS vux RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(EXISTS ${PROJECT_SOURCE_DIR}/docs/vux.1)
        vux_install_man_page(${PROJECT_SOURCE_DIR}/docs/vux.1)
    endif()
endif()

# install(PROGRAMS) copies the file as it is, and a stripped install of a
# target keeps the compiler's notes: when asked (cmake --install --strip,
# and CPack below), both programs are stripped as Debian strips its own.
if(CMAKE_STRIP)
    set(programs vuxwriter)
    if(TARGET vux)
        list(APPEND programs vux)
    endif()
    foreach(program ${programs})
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                execute_process(COMMAND \"${CMAKE_STRIP}\"
                    --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
            endif()")
    endforeach()
endif()

# The package's documents: the copyright in Debian's machine-readable form,
# with the licence text of LICENSE, the changelog of the package, and what
# lintian is told about it.
set(VUX_PACKAGE_REVISION 1)
set(VUX_PACKAGE_VERSION ${PROJECT_VERSION}-${VUX_PACKAGE_REVISION})
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vuxwriter)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license}")
set(VUX_COPYRIGHT ${CMAKE_MATCH_1})
# The licence's own text, from "Permission" on: one space before each line
# and "." for an empty one.
string(FIND "${license}" "Permission" permission_start)
string(SUBSTRING "${license}" ${permission_start} -1 license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(VUX_LICENSE_TEXT " ${license_text}")
configure_file(${data_dir}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${doc_dir})

configure_file(${data_dir}/changelog.Debian.in ${PROJECT_BINARY_DIR}/changelog.Debian @ONLY)
vux_install_gzipped(${PROJECT_BINARY_DIR}/changelog.Debian ${doc_dir})
install(FILES ${data_dir}/vuxwriter.lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vuxwriter)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vuxwriter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VUX_PACKAGE_REVISION})
set(CPACK_PACKAGE_VENDOR "VUX Writer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare one-bit screen images for small displays")
# One line of the package's long description per list entry.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "VUX Writer prepares one-bit screen images of 96 x 48 pixels for small"
    "displays. It loads a screen file (.bit) or a Windows bitmap, shows it"
    "pixel for pixel, and saves it as a screen file of exactly 576 bytes."
    "Pictures of more than one bit per pixel are reduced to two colours after"
    "a warning. Files can also be dropped on the window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VUX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VUX_HOMEPAGE_URL})
# The libraries come from dpkg-shlibdeps where it is installed; the platform
# plugins (window-system integration, themes, input methods) are loaded at run
# time, so no library scan finds them.
find_program(VUX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VUX_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), qt6-qpa-plugins, \
libspng0, libturbojpeg0, libgif7, libwebp7, libwebpdemux2, libtiff6, libstdc++6, libc6")
endif()
# Native Wayland sessions need Qt's Wayland plugin; without it the program
# runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
