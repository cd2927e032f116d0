# Toolchain for the web preset: finds Emscripten's own toolchain file wherever the emscripten
# package put it and includes it. Order: -DHILLHOLD_EMSCRIPTEN_ROOT, $EMSCRIPTEN_ROOT,
# `em-config EMSCRIPTEN_ROOT`, then Debian's /usr/share/emscripten.
# CMake reads a toolchain file again for every try_compile, so the answer is kept in the
# environment of this cmake process.

if(NOT DEFINED ENV{HILLHOLD_EMSCRIPTEN_ROOT})
    set(root "")
    if(HILLHOLD_EMSCRIPTEN_ROOT)
        set(root "${HILLHOLD_EMSCRIPTEN_ROOT}")
    elseif(DEFINED ENV{EMSCRIPTEN_ROOT})
        set(root "$ENV{EMSCRIPTEN_ROOT}")
    else()
        find_program(em_config em-config)
        if(em_config)
            execute_process(COMMAND "${em_config}" EMSCRIPTEN_ROOT
                            OUTPUT_VARIABLE root OUTPUT_STRIP_TRAILING_WHITESPACE
                            ERROR_QUIET)
        endif()
        unset(em_config CACHE)
    endif()
    if(NOT root OR NOT EXISTS "${root}/cmake/Modules/Platform/Emscripten.cmake")
        foreach(candidate /usr/share/emscripten /usr/lib/emscripten)
            if(EXISTS "${candidate}/cmake/Modules/Platform/Emscripten.cmake")
                set(root "${candidate}")
                break()
            endif()
        endforeach()
    endif()
    if(NOT root OR NOT EXISTS "${root}/cmake/Modules/Platform/Emscripten.cmake")
        message(FATAL_ERROR "Emscripten's CMake toolchain file was not found. Install the "
                            "emscripten package (./test does) or pass -DHILLHOLD_EMSCRIPTEN_ROOT=...")
    endif()
    set(ENV{HILLHOLD_EMSCRIPTEN_ROOT} "${root}")
endif()

include("$ENV{HILLHOLD_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# emcc's JavaScript optimiser (run when linking with -O1 and up) loads acorn, which Debian's
# node-acorn installs under /usr/share/nodejs, outside node's default search path.
if(NOT DEFINED ENV{HILLHOLD_NODE_PATH})
    set(node_path "/usr/share/nodejs")
    if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL ""
       AND NOT ":$ENV{NODE_PATH}:" MATCHES ":/usr/share/nodejs/?:")
        set(node_path "${node_path}:$ENV{NODE_PATH}")
    endif()
    set(ENV{HILLHOLD_NODE_PATH} "${node_path}")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=$ENV{HILLHOLD_NODE_PATH}")
