# The art build (docs/art.md): every content/art/<group>/*.svg is rasterised at 1x and 2x by
# rsvg-convert and packed by our hillhold_artpack into ${CMAKE_BINARY_DIR}/art:
#   <group>.sprites.json, <group>_<page>@1x.rli, <group>_<page>@2x.rli   one command per group
#   index.json                                                          the groups' sprites files
# A changed SVG or meta file rebuilds its own group only. The game finds the folder as
# src/platform/content/PackedArt.cpp says; the web build packs it in at /art.

set(HILLHOLD_ART_SOURCE "${CMAKE_SOURCE_DIR}/content/art")
set(HILLHOLD_ART_DIR "${CMAKE_BINARY_DIR}/art")
set(HILLHOLD_ART_MAX_PAGE 4096 CACHE STRING "Largest side of an atlas page, in pixels at 2x")

find_program(HILLHOLD_RSVG rsvg-convert)
if(NOT HILLHOLD_RSVG)
    message(FATAL_ERROR "rsvg-convert not found: the art build needs it (Debian package "
                        "librsvg2-bin; ./test and ./play install it)")
endif()

find_package(Threads REQUIRED)
set(artpack_sources
    "${CMAKE_SOURCE_DIR}/tools/artpack/ArtPacker.cpp"
    "${CMAKE_SOURCE_DIR}/tools/artpack/ArtGroup.cpp")
# The pages' format, shared with the game's reader (tools_tests get it from the GL batcher).
set(artpack_page_sources
    "${CMAKE_SOURCE_DIR}/src/platform/backend/gl/RunImage.cpp"
    "${CMAKE_SOURCE_DIR}/src/platform/backend/gl/FileBytes.cpp")

if(EMSCRIPTEN)
    # The packer runs on the build machine: built for it by its own small project.
    include(ExternalProject)
    ExternalProject_Add(hillhold_artpack_host
        SOURCE_DIR "${CMAKE_SOURCE_DIR}/tools/artpack"
        BINARY_DIR "${CMAKE_BINARY_DIR}/artpack-host"
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=
                   -DCMAKE_CXX_COMPILER=c++ -DCMAKE_C_COMPILER=cc
        INSTALL_COMMAND ""
        # Its own build is incremental; without this a change to the packer's sources would
        # never reach it, nor the pages.
        BUILD_ALWAYS TRUE
        BUILD_BYPRODUCTS "${CMAKE_BINARY_DIR}/artpack-host/hillhold_artpack")
    set(artpack "${CMAKE_BINARY_DIR}/artpack-host/hillhold_artpack")
    # The program itself too, so that a rebuilt packer repacks every group.
    set(artpack_target hillhold_artpack_host "${artpack}")
else()
    add_executable(hillhold_artpack "${CMAKE_SOURCE_DIR}/tools/artpack/main.cpp" ${artpack_sources}
                                    ${artpack_page_sources})
    target_include_directories(hillhold_artpack PRIVATE "${CMAKE_SOURCE_DIR}/src")
    # A build tool: optimised and uninstrumented in every preset, or packing a large group
    # in the dev preset takes many times longer. Its code is tested under the sanitizers in
    # tools_tests.
    set_property(TARGET hillhold_artpack PROPERTY COMPILE_OPTIONS -O2)
    set_property(TARGET hillhold_artpack PROPERTY LINK_OPTIONS "")
    hillhold_defaults(hillhold_artpack)
    target_link_libraries(hillhold_artpack PRIVATE nlohmann_json::nlohmann_json hillhold_stb
                          Threads::Threads)
    set(artpack "$<TARGET_FILE:hillhold_artpack>")
    set(artpack_target hillhold_artpack)
endif()

file(GLOB art_groups LIST_DIRECTORIES true CONFIGURE_DEPENDS "${HILLHOLD_ART_SOURCE}/*")
list(SORT art_groups)
set(art_outputs)
set(art_index_entries)
foreach(group_dir IN LISTS art_groups)
    if(NOT IS_DIRECTORY "${group_dir}")
        continue()
    endif()
    get_filename_component(group "${group_dir}" NAME)
    # Also re-globbed at build time, so a new SVG joins its group without a manual configure.
    file(GLOB group_files CONFIGURE_DEPENDS "${group_dir}/*.svg" "${group_dir}/sprites.meta.json")
    if(NOT group_files)
        continue()
    endif()
    set(sprites_file "${HILLHOLD_ART_DIR}/${group}.sprites.json")
    add_custom_command(
        OUTPUT "${sprites_file}"
        COMMAND "${artpack}" "${group_dir}" "${HILLHOLD_ART_DIR}" --rsvg "${HILLHOLD_RSVG}"
                --max-page "${HILLHOLD_ART_MAX_PAGE}"
        # The folder too: its time changes when an SVG is removed or renamed, which no
        # remaining input would show.
        DEPENDS "${group_dir}" ${group_files} ${artpack_target}
        COMMENT "Packing art/${group}"
        VERBATIM)
    list(APPEND art_outputs "${sprites_file}")
    list(APPEND art_index_entries "\"${group}.sprites.json\"")
endforeach()

list(JOIN art_index_entries ", " art_index_list)
file(CONFIGURE OUTPUT "${HILLHOLD_ART_DIR}/index.json"
     CONTENT "{\"sprites\": [${art_index_list}]}\n")
add_custom_target(hillhold_art ALL DEPENDS ${art_outputs})

# After every target of the build is defined: what needs the packed art waits for it.
function(hillhold_art_attach)
    foreach(target hillhold hillhold_web game_tests platform_backend_tests)
        if(TARGET ${target})
            add_dependencies(${target} hillhold_art)
        endif()
    endforeach()
    if(TARGET tools_tests)
        target_sources(tools_tests PRIVATE ${artpack_sources})
        target_include_directories(tools_tests PRIVATE "${CMAKE_SOURCE_DIR}/tools/artpack")
        target_link_libraries(tools_tests PRIVATE Threads::Threads)
        target_compile_definitions(tools_tests PRIVATE
                                   "HILLHOLD_RSVG=\"${HILLHOLD_RSVG}\"")
    endif()
    if(TARGET hillhold_web)
        # The pages instead of their SVG sources, which the browser would never read. Only the
        # 1x pages: they are drawn for a 1080-pixel-tall view, which is what a phone held
        # landscape has (WebCanvas keeps its drawing buffer below the 2x pages' size), and the
        # 2x twins would be more than twice the download.
        target_link_options(hillhold_web PRIVATE "SHELL:--preload-file ${HILLHOLD_ART_DIR}@/art"
                            "SHELL:--exclude-file *.svg" "SHELL:--exclude-file *@2x.rli")
        set_property(TARGET hillhold_web APPEND PROPERTY LINK_DEPENDS ${art_outputs})
    endif()
endfunction()
cmake_language(DEFER CALL hillhold_art_attach)
