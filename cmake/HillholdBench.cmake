# bench/X.cpp -> executable bench_X (a file already named bench_X.cpp keeps its name), each a
# Google Benchmark program with its own main from benchmark_main. A bench that includes
# <box2d/box2d.h> also links Box2D, and is skipped with a message when Box2D is missing; one that
# includes "platform/backend/sdl/..." also links the SDL backend and the desktop window, and is
# skipped without SDL2.

hillhold_glob(bench_sources "bench/*.cpp")
foreach(source IN LISTS bench_sources)
    get_filename_component(stem "${source}" NAME_WE)
    if(stem MATCHES "^bench_")
        set(name "${stem}")
    else()
        set(name "bench_${stem}")
    endif()

    # Which benches need Box2D is read from the file, so re-read it when it changes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(READ "${source}" text)
    set(wants_box2d FALSE)
    if(text MATCHES "#[ \t]*include[ \t]*<box2d/box2d\\.h>")
        set(wants_box2d TRUE)
        if(NOT HILLHOLD_BOX2D_LIBRARY OR NOT HILLHOLD_BOX2D_INCLUDE_DIR)
            message(STATUS "Skipping ${name}: it includes <box2d/box2d.h> and Box2D was not "
                           "found (install libbox2d-dev)")
            continue()
        endif()
    endif()

    set(wants_sdl FALSE)
    if(text MATCHES "#[ \t]*include[ \t]*\"platform/backend/sdl/")
        set(wants_sdl TRUE)
        if(NOT TARGET hillhold_desktop)
            message(STATUS "Skipping ${name}: it draws through SDL2, which was not found")
            continue()
        endif()
    endif()

    add_executable(${name} "${source}")
    hillhold_defaults(${name})
    hillhold_link_layers(${name} ${HILLHOLD_ALL_LAYERS})
    if(wants_sdl)
        # It draws the game's content, so it needs the packed art beside it.
        hillhold_link_layers(${name} hillhold_backend_sdl hillhold_desktop)
        add_dependencies(${name} hillhold_art)
    endif()
    target_link_libraries(${name} PRIVATE benchmark::benchmark_main)
    if(wants_box2d)
        target_include_directories(${name} SYSTEM PRIVATE "${HILLHOLD_BOX2D_INCLUDE_DIR}")
        target_link_libraries(${name} PRIVATE "${HILLHOLD_BOX2D_LIBRARY}")
    endif()
endforeach()
