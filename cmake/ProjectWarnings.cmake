# Warnings for our own targets only; third-party code keeps its own.
option(VUX_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
    -Wall          # the usual suspects
    -Wextra        # unused parameters, sign comparisons and the like
    -Wpedantic     # stay within standard C++
    -Wshadow       # a local that hides a member is a bug waiting to happen
    -Wnon-virtual-dtor
    -Wold-style-cast
    -Woverloaded-virtual
    -Wimplicit-fallthrough
)
if(VUX_WARNINGS_AS_ERRORS)
    target_compile_options(project_warnings INTERFACE -Werror)
endif()
