# AddressSanitizer + UndefinedBehaviorSanitizer for every target of the build.
option(VUX_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

if(VUX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
