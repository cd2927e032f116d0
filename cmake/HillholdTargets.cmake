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

# Links the engine, the game and (natively) the console into an executable. Objects of an
# OBJECT library only reach targets that link it directly, so each one is named here.
function(hillhold_link_all target)
    target_link_libraries(${target} PRIVATE hillhold_engine hillhold_game)
    if(TARGET hillhold_console)
        target_link_libraries(${target} PRIVATE hillhold_console)
    endif()
endfunction()
