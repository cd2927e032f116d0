# Helpers shared by every target of ours: one place for warnings, include root and globbing.

# hillhold_glob(<out-var> <pattern relative to the source dir>): sorted, re-checked at build time.
function(hillhold_glob out pattern)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${pattern}")
    list(SORT found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Warnings and the include root for one of our targets.
function(hillhold_defaults target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        set(scope PRIVATE)
    else()
        set(scope PUBLIC)
    endif()
    target_include_directories(${target} ${scope} "${CMAKE_SOURCE_DIR}/src")
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(HILLHOLD_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(EMSCRIPTEN)
        # clang 14's libc++ only has <experimental/coroutine>, which warns that it is going away.
        target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
    endif()
endfunction()

# An OBJECT library (objects are linked whole, so static registration objects are never
# dropped). With no sources yet it gets a generated empty file, so it can exist from day one.
function(hillhold_object_library name)
    set(sources ${ARGN})
    if(NOT sources)
        set(empty "${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp")
        file(CONFIGURE OUTPUT "${empty}"
             CONTENT "// Generated: ${name} has no sources yet.\n")
        set(sources "${empty}")
    endif()
    add_library(${name} OBJECT ${sources})
    hillhold_defaults(${name})
endfunction()

# What the console, the desktop window and the browser share: src/app/*.cpp beside main.cpp
# (the world setup, the frame clock). Made on first use.
function(hillhold_app_library)
    if(NOT TARGET hillhold_app)
        file(GLOB app_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/*.cpp")
        list(FILTER app_sources EXCLUDE REGEX "/main\\.cpp$")
        list(SORT app_sources)
        hillhold_object_library(hillhold_app ${app_sources})
        target_link_libraries(hillhold_app PUBLIC hillhold_engine)
    endif()
endfunction()

# The desktop window and SDL2 backends for their own tests (tests/platform/backend/), made on
# first use; the hillhold executable compiles the same sources itself.
function(hillhold_link_desktop target)
    if(NOT HILLHOLD_HAVE_SDL)
        return()
    endif()
    if(NOT TARGET hillhold_desktop)
        hillhold_glob(desktop_sources "src/app/desktop/*.cpp")
        hillhold_glob(sdl_sources "src/platform/backend/sdl/*.cpp")
        hillhold_object_library(hillhold_desktop ${desktop_sources} ${sdl_sources})
        target_compile_definitions(hillhold_desktop PUBLIC HILLHOLD_HAVE_SDL=1)
        target_link_libraries(hillhold_desktop PUBLIC hillhold_engine SDL2::SDL2)
    endif()
    target_link_libraries(${target} PRIVATE hillhold_desktop)
endfunction()

# Links the engine, the game, the world setup and (natively) the console into an executable.
# Objects of an OBJECT library only reach targets that link it directly, so each one is named
# here.
function(hillhold_link_all target)
    hillhold_app_library()
    target_link_libraries(${target} PRIVATE hillhold_engine hillhold_game hillhold_app)
    if(TARGET hillhold_console)
        target_link_libraries(${target} PRIVATE hillhold_console)
    endif()
    if(TARGET hillhold_tools)
        target_link_libraries(${target} PRIVATE hillhold_tools)
    endif()
    get_target_property(sources ${target} SOURCES)
    if(sources MATCHES "/tests/platform/backend/")
        hillhold_link_desktop(${target})
    endif()
endfunction()
