# The browser build: hillhold_web.js + hillhold_web.wasm + index.html in the build folder.
# Included from the top-level CMakeLists.txt after the engine and the game are defined.

hillhold_layer(hillhold_backend_web "src/platform/backend/web/*.cpp" hillhold_backend_gl)
hillhold_glob(web_app_sources "src/app/web/*.cpp")
add_executable(hillhold_web ${web_app_sources})
hillhold_defaults(hillhold_web)
hillhold_link_layers(hillhold_web hillhold_engine hillhold_backend_gl hillhold_backend_web
                     hillhold_game hillhold_app)
target_link_options(hillhold_web PRIVATE -sALLOW_MEMORY_GROWTH=1
                    "SHELL:-sEXPORTED_RUNTIME_METHODS=['ccall']"
                    "SHELL:-sEXPORTED_FUNCTIONS=['_main','_hillhold_test_query']")

# hillhold_web.data: the content at /content (the game's, else the showcase fixture that shows
# sprites and UI) and the UI font at /fonts. The page must be served over HTTP to fetch it.
if(EXISTS "${CMAKE_SOURCE_DIR}/content/manifest.json")
    set(web_content "${CMAKE_SOURCE_DIR}/content")
else()
    set(web_content "${CMAKE_SOURCE_DIR}/tests/platform/backend/showcase")
endif()
target_link_options(hillhold_web PRIVATE "SHELL:--preload-file ${web_content}@/content")
file(GLOB_RECURSE web_content_files CONFIGURE_DEPENDS "${web_content}/*")
set(web_font "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
if(EXISTS "${web_font}")
    target_link_options(hillhold_web PRIVATE "SHELL:--preload-file ${web_font}@/fonts/DejaVuSans.ttf")
    list(APPEND web_content_files "${web_font}")
else()
    message(STATUS "DejaVu Sans not found: the web build draws labels as boxes (install fonts-dejavu-core)")
endif()
set_property(TARGET hillhold_web APPEND PROPERTY LINK_DEPENDS ${web_content_files})

# Emscripten's HTML minifier is missing from Debian's package, so the page is our own
# (web/index.html, written with its version below); beside it the web app manifest and its
# icons, rasterised from the app icon's SVGs.
set(web_page_files)
foreach(file manifest.webmanifest)
    add_custom_command(
        OUTPUT "${CMAKE_BINARY_DIR}/${file}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/web/${file}"
                "${CMAKE_BINARY_DIR}/${file}"
        DEPENDS "${CMAKE_SOURCE_DIR}/web/${file}"
        COMMENT "Copying web/${file}")
    list(APPEND web_page_files "${CMAKE_BINARY_DIR}/${file}")
endforeach()
foreach(size 192 512)
    set(icon "${CMAKE_BINARY_DIR}/icons/icon-${size}.png")
    set(icon_svg "${CMAKE_SOURCE_DIR}/content/art/icons/AppIcon${size}.svg")
    add_custom_command(
        OUTPUT "${icon}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons"
        COMMAND "${HILLHOLD_RSVG}" -w ${size} -h ${size} -o "${icon}" "${icon_svg}"
        DEPENDS "${icon_svg}"
        COMMENT "Rasterising the ${size} px app icon")
    list(APPEND web_page_files "${icon}")
endforeach()
add_custom_target(hillhold_web_page ALL DEPENDS ${web_page_files})
add_dependencies(hillhold_web hillhold_web_page)

# hillhold_replay_node.js: the replay player for node with the host's files, so that ./test can
# compare a replay's hash in the browser build with the native builds' (tools/check-replays.sh).
hillhold_glob(node_console_sources "src/app/console/*.cpp")
add_executable(hillhold_replay_node "${CMAKE_SOURCE_DIR}/src/app/nodereplay/ReplayNode.cpp"
               ${node_console_sources} "${CMAKE_SOURCE_DIR}/src/app/replay/ReplayRun.cpp"
               "${CMAKE_SOURCE_DIR}/src/app/replay/SessionRecorder.cpp")
hillhold_defaults(hillhold_replay_node)
# The web backend for what the browser build takes from it instead of the engine (the URL
# opener); nothing of it runs under node.
hillhold_link_layers(hillhold_replay_node hillhold_engine hillhold_backend_gl hillhold_backend_web
                     hillhold_game hillhold_app)
target_link_options(hillhold_replay_node PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
                    -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1)

# index.html and sw.js, after everything else: the version is a hash of every file.
set(web_plain_files manifest.webmanifest icons/icon-192.png icons/icon-512.png)
set(web_versioned_files hillhold_web.js hillhold_web.wasm hillhold_web.data)
add_custom_target(hillhold_web_offline ALL
    COMMAND "${CMAKE_COMMAND}" "-DWEB_DIR=${CMAKE_BINARY_DIR}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}/web"
            "-DFILES=${web_plain_files}" "-DVERSIONED=${web_versioned_files}"
            -P "${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake"
    COMMENT "Writing index.html and sw.js"
    VERBATIM)
add_dependencies(hillhold_web_offline hillhold_web hillhold_web_page)

# The browser test (tests/web/, Playwright on Debian's Chromium): `ctest --test-dir build/web`,
# which ./test runs after this build. Its npm packages come from `npm ci` in tests/web/.
enable_testing()
find_program(HILLHOLD_NODE node)
if(HILLHOLD_NODE)
    add_test(NAME web_browser
             COMMAND "${HILLHOLD_NODE}" --test --test-concurrency=1 game.test.js
             WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}/tests/web")
    set_tests_properties(web_browser PROPERTIES LABELS web TIMEOUT 900
                         ENVIRONMENT "HILLHOLD_WEB_DIR=${CMAKE_BINARY_DIR}")
else()
    message(STATUS "node not found: no browser test (install nodejs)")
endif()
