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

# hillhold_layer(<name> <glob> <library>...): an OBJECT library of the files matching the glob,
# using the given libraries (their headers and, for OBJECT ones, nothing more: see below).
function(hillhold_layer name pattern)
    hillhold_glob(sources "${pattern}")
    hillhold_object_library(${name} ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# hillhold_link_layers(<target> <layer>...): links the objects of each layer into an
# executable. An OBJECT library's objects reach only a target that names it directly, so every
# layer the executable needs is named here, not only the top one.
function(hillhold_link_layers target)
    foreach(layer IN LISTS ARGN)
        if(TARGET ${layer})
            target_link_libraries(${target} PRIVATE ${layer})
        endif()
    endforeach()
endfunction()

# Every layer of the native game: what the benchmarks, the fuzzers and the bot's programs link.
set(HILLHOLD_ALL_LAYERS hillhold_engine hillhold_backend_gl hillhold_game hillhold_app
    hillhold_console hillhold_tools)
