#include "platform/backend/web/WebUrlOpener.hpp"

#include <memory>

#include <emscripten.h>

#include "platform/services/SystemUrlOpener.hpp"

// The body is JavaScript, which clang-format would rewrite.
// clang-format off
EM_JS(int, hh_open_url, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

std::unique_ptr<UrlOpener> makeSystemUrlOpener() {
    return std::make_unique<WebUrlOpener>();
}

bool WebUrlOpener::open(const std::string& url, std::string& error) {
    // With "noopener" window.open returns null even when the tab opened, so only a
    // throwing call counts as failure.
    if (hh_open_url(url.c_str())) return true;
    error = "the browser refused to open " + url;
    return false;
}

}  // namespace engine
