# The hardening Debian builds its packages with: fortified C library calls,
# a stack protector, and relocations made read-only and bound at start.
# Fortifying needs the optimiser, so it is on in the optimised configurations
# only; sanitizer builds check for themselves. Programs are position-
# independent by the compiler's default, as with Debian's own flags: asking
# CMake for it would build the libraries as shared-library code (-fPIC),
# which is slower, and the package checks find a program that is not.
# These are flags for ELF programs; the Windows linker's own defaults
# (address randomisation, no executable data) cover the Windows program, and
# WebAssembly, which the page is built to, has no such sections at all.
option(VUX_HARDENING "Build with Debian's hardening flags" ON)

if(VUX_HARDENING AND NOT VUX_SANITIZE AND NOT WIN32 AND NOT EMSCRIPTEN)
    set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    # A compiler that fortifies on its own may pick another level.
    add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>
                        -fstack-protector-strong)
    add_link_options(LINKER:-z,relro,-z,now)
endif()
