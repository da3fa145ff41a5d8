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
# install(PROGRAMS) copies the file as it is; strip it like the targets when
# asked (cmake --install --strip, and CPack below).
if(CMAKE_STRIP)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\"
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vuxwriter\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()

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

# Manual pages go in compressed, as Debian keeps them.
find_program(VUX_GZIP gzip)
function(vux_install_man_page page)
    get_filename_component(name ${page} NAME)
    if(VUX_GZIP)
        set(packed ${PROJECT_BINARY_DIR}/man/${name}.gz)
        add_custom_command(OUTPUT ${packed}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
            COMMAND ${VUX_GZIP} -9 -n -c ${page} > ${packed}
            DEPENDS ${page} VERBATIM)
        add_custom_target(man_${name} ALL DEPENDS ${packed})
        install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    else()
        install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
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

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vuxwriter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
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
libspng0, libturbojpeg0, libgif7, libwebp7, libwebpdemux2, libstdc++6, libc6")
endif()
# Native Wayland sessions need Qt's Wayland plugin; without it the program
# runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
