/*
 * Reads, writes and renames one local storage entry through small JavaScript functions. Reading
 * takes two calls, one for the length and one to copy into a buffer of that size. Outcomes come
 * back as numbers, which the methods turn into results and error texts.
 */
#include "platform/backend/web/WebStoreBackend.hpp"

#include <emscripten.h>

#include <vector>

// Local storage throws when it is disabled or full; every call reports that as -2 / 0.
// The bodies are JavaScript, which clang-format would rewrite.
// clang-format off
EM_JS(int, hh_storage_length, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        // An empty text gives 0 and a missing key -1, so the two stay distinct. The length is in
        // UTF-8 bytes: "é" is one character in JavaScript but counts 2.
        return v === null ? -1 : lengthBytesUTF8(v);
    } catch (e) {
        return -2;
    }
});
EM_JS(void, hh_storage_copy, (const char* key, char* out, int size), {
    var v = window.localStorage.getItem(UTF8ToString(key)) || "";
    stringToUTF8(v, out, size);
});
EM_JS(int, hh_storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, hh_storage_move, (const char* from, const char* to), {
    try {
        var s = window.localStorage;
        var v = s.getItem(UTF8ToString(from));
        // The copy is written before the original is removed, so if a full storage throws here the
        // text is still under its old key.
        if (v !== null) s.setItem(UTF8ToString(to), v);
        s.removeItem(UTF8ToString(from));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

StoreBackend::Read WebStoreBackend::read(std::string& text, std::string& error) {
    const int n = hh_storage_length(key_.c_str());
    if (n == -1) return Read::Absent;
    if (n < 0) {
        error = "cannot read " + location();
        return Read::Failed;
    }
    // One extra byte for the terminator that stringToUTF8 writes; it is left out of text.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    hh_storage_copy(key_.c_str(), buf.data(), n + 1);
    text.assign(buf.data(), static_cast<size_t>(n));
    return Read::Ok;
}

bool WebStoreBackend::write(const std::string& text, std::string& error) {
    if (hh_storage_set(key_.c_str(), text.c_str())) return true;
    error = "cannot write " + location() + " (storage full or disabled)";
    return false;
}

bool WebStoreBackend::setAside(std::string& where, std::string& error) {
    for (int n = 1; n < 100000; ++n) {
        const std::string aside = key_ + ".corrupt-" + std::to_string(n);
        const int taken = hh_storage_length(aside.c_str());
        // An empty entry has length 0 and still counts as taken.
        if (taken >= 0) continue;
        if (taken == -1 && hh_storage_move(key_.c_str(), aside.c_str())) {
            where = "local storage '" + aside + "'";
            return true;
        }
        // An unreadable storage or a failed move ends the search instead of trying further
        // numbers.
        break;
    }
    error = "cannot move aside " + location();
    return false;
}

}  // namespace engine
