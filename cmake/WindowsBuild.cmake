# The Windows programs: the class library with its Win32 windowing half, the
# system's own code and VuxWriter.exe, and vux.exe, the command line, with
# their tests and packages. Included by the top-level CMakeLists.txt when
# cross-building with cmake/MingwToolchain.cmake.
enable_language(RC)

# Windows 7 and later; Unicode entry points are never picked by a macro name.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN)

# The libraries the two programs share, and the Win32 windowing half in
# place of the Qt one. The window program's own code is the same as on Linux.
add_subdirectory(src/vcl/core)
add_subdirectory(src/vcl/graphics)
add_subdirectory(src/screen)
add_subdirectory(src/files)
add_subdirectory(src/render)
add_subdirectory(src/formats)
add_subdirectory(src/vcl/shared)
add_subdirectory(src/vcl/win32)
add_subdirectory(src/app)
add_subdirectory(src/cli)

# The files a resource script template takes in (its quoted
# "@PROJECT_SOURCE_DIR@/..." paths) into out_var, which the build does not
# find by itself: each folder whose targets link the script sets them as its
# OBJECT_DEPENDS (a property of a source file holds in its own folder only),
# so that a changed form description is compiled in again. A change to the
# template configures again, which reads the list anew.
function(vux_resource_inputs template out_var)
    set(quoted_path "\"@PROJECT_SOURCE_DIR@/[^\"]+\"")
    file(STRINGS ${template} lines REGEX "${quoted_path}")
    string(REGEX MATCHALL "${quoted_path}" paths "${lines}")
    string(REPLACE "\"" "" paths "${paths}")
    string(REPLACE "@PROJECT_SOURCE_DIR@" "${PROJECT_SOURCE_DIR}" paths "${paths}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
    set(${out_var} "${paths}" PARENT_SCOPE)
endfunction()

# The resource script brings the icon, the version record, the manifest and
# the form descriptions with their picture.
# The test programs of the main window link the same script.
string(REPLACE "." "," VUX_VERSION_COMMAS "${PROJECT_VERSION}")
set(VUX_RESOURCE_SCRIPT ${CMAKE_BINARY_DIR}/VuxWriter.rc)
configure_file(src/app/resources/VuxWriter.rc.in ${VUX_RESOURCE_SCRIPT} @ONLY)
vux_resource_inputs(${PROJECT_SOURCE_DIR}/src/app/resources/VuxWriter.rc.in VUX_RESOURCE_FILES)
set_source_files_properties(${VUX_RESOURCE_SCRIPT} PROPERTIES OBJECT_DEPENDS "${VUX_RESOURCE_FILES}")
add_executable(VuxWriter WIN32 src/app/VuxWriter.cpp ${VUX_RESOURCE_SCRIPT})
target_link_libraries(VuxWriter PRIVATE vux_app project_warnings)

# vux.exe: a console program with the same commands as vux on Linux.
set(VUX_CLI_RESOURCE_SCRIPT ${CMAKE_BINARY_DIR}/vux.rc)
configure_file(src/cli/resources/vux.rc.in ${VUX_CLI_RESOURCE_SCRIPT} @ONLY)
vux_resource_inputs(${PROJECT_SOURCE_DIR}/src/cli/resources/vux.rc.in VUX_CLI_RESOURCE_FILES)
set_source_files_properties(${VUX_CLI_RESOURCE_SCRIPT} PROPERTIES OBJECT_DEPENDS
    "${VUX_CLI_RESOURCE_FILES}")
add_executable(vux src/cli/main.cpp ${VUX_CLI_RESOURCE_SCRIPT})
target_link_libraries(vux PRIVATE vux_cli project_warnings)

add_subdirectory(packaging/windows)
if(VUX_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests/win32)
    add_subdirectory(tests/e2e-windows)
    add_subdirectory(tests/cli-windows)
endif()
