# Run as a script after each web build: writes sw.js with the list of the page's files and a
# version that is a hash of them all, so that any changed file makes a new service worker.
#   -DWEB_DIR=build folder  -DTEMPLATE=web/sw.js.in  -DFILES="index.html;hillhold_web.js;..."
set(hashes "")
set(quoted "\"./\"")
foreach(file IN LISTS FILES)
    if(NOT EXISTS "${WEB_DIR}/${file}")
        message(FATAL_ERROR "sw.js: ${WEB_DIR}/${file} is missing")
    endif()
    file(SHA256 "${WEB_DIR}/${file}" hash)
    string(APPEND hashes "${file}:${hash}\n")
    string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 HILLHOLD_WEB_VERSION)
set(HILLHOLD_WEB_FILES "${quoted}")
configure_file("${TEMPLATE}" "${WEB_DIR}/sw.js" @ONLY)
file(WRITE "${WEB_DIR}/version.txt" "${HILLHOLD_WEB_VERSION}\n")
