# Run as a script after each web build: names the build's version by a hash of its files and
# writes it into index.html (which asks for the game's files with ?v=VERSION) and into sw.js
# (which keeps each version's files in a cache of its own), so any changed file is a new
# version, taken whole at the next start.
#   -DWEB_DIR=build folder  -DSOURCE_DIR=web/  -DFILES=the plain files  -DVERSIONED=the game's
set(hashes "")
foreach(file IN LISTS FILES VERSIONED)
    if(NOT EXISTS "${WEB_DIR}/${file}")
        message(FATAL_ERROR "sw.js: ${WEB_DIR}/${file} is missing")
    endif()
    file(SHA256 "${WEB_DIR}/${file}" hash)
    string(APPEND hashes "${file}:${hash}\n")
endforeach()
foreach(template index.html sw.js.in)
    file(SHA256 "${SOURCE_DIR}/${template}" hash)
    string(APPEND hashes "${template}:${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 HILLHOLD_WEB_VERSION)

set(HILLHOLD_WEB_FILES "\"./\", \"index.html\"")
foreach(file IN LISTS FILES)
    string(APPEND HILLHOLD_WEB_FILES ", \"${file}\"")
endforeach()
foreach(file IN LISTS VERSIONED)
    string(APPEND HILLHOLD_WEB_FILES ", \"${file}?v=${HILLHOLD_WEB_VERSION}\"")
endforeach()
configure_file("${SOURCE_DIR}/index.html" "${WEB_DIR}/index.html" @ONLY)
configure_file("${SOURCE_DIR}/sw.js.in" "${WEB_DIR}/sw.js" @ONLY)
file(WRITE "${WEB_DIR}/version.txt" "${HILLHOLD_WEB_VERSION}\n")
