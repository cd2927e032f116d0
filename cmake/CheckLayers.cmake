# Fails when an #include under src/ crosses the layers (docs/architecture.md, "Layers"):
#   - src/platform/ includes only src/platform/ (the engine knows nothing of the game or apps);
#   - SDL, Emscripten and GL headers are included only in src/platform/backend/ (and an app's
#     thin src/app/**/main.cpp), and the SDL and Emscripten ones only in the backends' .cpp
#     files, so a backend's header never hands them on;
#   - a game folder includes only the game folders below it in HILLHOLD_GAME_ORDER, never
#     src/app/; a folder not in the order sits above all of them;
#   - coroutines come through platform/time/Coroutine.hpp (the browser's libc++ has only
#     <experimental/coroutine>).
#   cmake -DSOURCE_DIR=<a folder holding src/> -P CheckLayers.cmake
# Each crossing is printed as "FILE: includes X: WHY", one per line. Globbed when it runs.

cmake_policy(VERSION 3.25)

# Lowest first; a folder may include its own files and those of every folder before it.
# Where two folders may not include each other they share a place ("spells|ranged").
set(HILLHOLD_GAME_ORDER core sound battle units "spells|ranged" hud menu)

# The hub lists the field's units by their classes (the console reads those lists) and hands a
# cancelled purchase to the tower manager: the one file of a folder allowed to look up.
set(HILLHOLD_LAYER_EXCEPTIONS
    "src/battle/GameplayController.cpp>units/EnemyController.hpp"
    "src/battle/GameplayController.cpp>units/GuardController.hpp"
    "src/battle/GameplayController.cpp>units/GuardManager.hpp"
    "src/battle/GameplayController.cpp>ranged/TowerManager.hpp")

set(native_headers "^(SDL[^/]*\\.h|SDL2/.*|GL/.*|GLES[0-9]*/.*|EGL/.*|KHR/.*|emscripten\\.h|emscripten/.*)$")
set(handed_on_headers "^(SDL[^/]*\\.h|SDL2/.*|emscripten\\.h|emscripten/.*)$")

# The rank of a game folder in HILLHOLD_GAME_ORDER, or the count of places when unlisted.
function(game_rank folder out)
    set(rank 0)
    foreach(place IN LISTS HILLHOLD_GAME_ORDER)
        string(REPLACE "|" ";" members "${place}")
        if(folder IN_LIST members)
            set(${out} ${rank} PARENT_SCOPE)
            return()
        endif()
        math(EXPR rank "${rank} + 1")
    endforeach()
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp"
     "${SOURCE_DIR}/src/*.hpp" "${SOURCE_DIR}/src/*.h")
list(SORT files)

set(problems)
foreach(file IN LISTS files)
    string(REGEX MATCH "^src/([^/]+)/" _ "${file}")
    set(folder "${CMAKE_MATCH_1}")
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\1;\\2"
               parsed "${line}")
        list(GET parsed 0 kind)
        list(GET parsed 1 header)
        set(why "")
        if(kind STREQUAL "<")
            if(header MATCHES "^(experimental/)?coroutine$"
               AND NOT file STREQUAL "src/platform/time/Coroutine.hpp")
                set(why "include platform/time/Coroutine.hpp, which picks the header the compiler has")
            elseif(header MATCHES "${native_headers}")
                if(NOT file MATCHES "^src/platform/backend/" AND NOT file MATCHES "^src/app/(.*/)?main\\.cpp$")
                    set(why "SDL, Emscripten and GL belong to src/platform/backend/")
                elseif(NOT file MATCHES "\\.cpp$" AND header MATCHES "${handed_on_headers}")
                    set(why "a backend header hands it to its users (include it in the .cpp)")
                endif()
            endif()
        else()
            string(REGEX MATCH "^([^/]+)/" _ "${header}")
            set(target "${CMAKE_MATCH_1}")
            if(target STREQUAL "" OR NOT IS_DIRECTORY "${SOURCE_DIR}/src/${target}")
                # a file beside it, or not one of ours
            elseif(folder STREQUAL "platform")
                if(NOT target STREQUAL "platform")
                    set(why "the engine includes nothing of the game or the apps")
                endif()
            elseif(folder STREQUAL "app" OR target STREQUAL folder OR target STREQUAL "platform")
                # the apps may use every layer
            elseif(target STREQUAL "app")
                set(why "the game does not include the apps")
            elseif(NOT "${file}>${header}" IN_LIST HILLHOLD_LAYER_EXCEPTIONS)
                game_rank(${folder} own)
                game_rank(${target} other)
                if(other GREATER_EQUAL own)
                    string(REPLACE ";" " " order "${HILLHOLD_GAME_ORDER}")
                    set(why "${folder}/ may include only the folders before it in: ${order}")
                endif()
            endif()
        endif()
        if(why)
            list(APPEND problems "${file}: includes ${header}: ${why}")
        endif()
    endforeach()
endforeach()

foreach(problem IN LISTS problems)
    message("${problem}")
endforeach()
if(problems)
    list(LENGTH problems count)
    message(FATAL_ERROR "layers: ${count} include(s) cross the layers; see docs/architecture.md.")
endif()
