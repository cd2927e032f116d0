# Every library comes from a Debian package (tools/install-deps.sh); nothing is downloaded.
#
# Targets used by the rest of the build, the same on every platform:
#   nlohmann_json::nlohmann_json   hillhold_stb (include <stb/stb_image.h> or <stb_image.h>)
# Natively also: CLI11::CLI11, GTest::gtest_main / GTest::gmock, benchmark::benchmark_main,
# SDL2::SDL2 when found (HILLHOLD_HAVE_SDL), HILLHOLD_BOX2D_LIBRARY / _INCLUDE_DIR when found.

add_library(hillhold_stb INTERFACE)

if(EMSCRIPTEN)
    # /usr/include must not be on em++'s include path (its headers are for the host libc), so
    # the header-only libraries are copied into the build tree and used from there.
    find_path(HILLHOLD_HOST_NLOHMANN_DIR nlohmann/json.hpp
              PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    find_path(HILLHOLD_HOST_STB_DIR stb/stb_image.h
              PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT HILLHOLD_HOST_NLOHMANN_DIR OR NOT HILLHOLD_HOST_STB_DIR)
        message(FATAL_ERROR "The web build copies nlohmann/json.hpp and stb/ from /usr/include; "
                            "install nlohmann-json3-dev and libstb-dev (./test does).")
    endif()
    set(copy_root "${CMAKE_BINARY_DIR}/thirdparty/include")
    file(COPY "${HILLHOLD_HOST_NLOHMANN_DIR}/nlohmann" DESTINATION "${copy_root}")
    file(COPY "${HILLHOLD_HOST_STB_DIR}/stb" DESTINATION "${copy_root}")

    add_library(nlohmann_json INTERFACE)
    target_include_directories(nlohmann_json SYSTEM INTERFACE "${copy_root}")
    add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
    target_include_directories(hillhold_stb SYSTEM INTERFACE "${copy_root}" "${copy_root}/stb")
    return()
endif()

find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)

find_path(HILLHOLD_STB_DIR stb/stb_image.h REQUIRED)
target_include_directories(hillhold_stb SYSTEM INTERFACE "${HILLHOLD_STB_DIR}/stb")

find_package(SDL2 CONFIG QUIET)
if(TARGET SDL2::SDL2)
    set(HILLHOLD_HAVE_SDL ON)
    message(STATUS "SDL2 ${SDL2_VERSION} found: building the desktop window backend")
else()
    set(HILLHOLD_HAVE_SDL OFF)
    message(STATUS "SDL2 not found: hillhold is headless only (install libsdl2-dev)")
endif()

if(HILLHOLD_TESTS)
    find_package(GTest REQUIRED CONFIG)
endif()

if(HILLHOLD_BENCH)
    find_package(benchmark REQUIRED CONFIG)
    find_library(HILLHOLD_BOX2D_LIBRARY box2d)
    find_path(HILLHOLD_BOX2D_INCLUDE_DIR box2d/box2d.h)
endif()
