# Compiles through ccache when it is installed (VUX_COMPILER_CACHE, on by
# default). Paths below the source folder are hashed as relative ones and
# the working folder not at all, so that another clone of the same sources,
# in any folder, finds the objects this one compiled.
find_program(VUX_CCACHE ccache)
find_program(VUX_ENV env)
option(VUX_COMPILER_CACHE "Compile through ccache when it is installed" ON)
if(VUX_COMPILER_CACHE AND VUX_CCACHE AND VUX_ENV)
    set(launcher ${VUX_ENV} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true ${VUX_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
