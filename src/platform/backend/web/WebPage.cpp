#include "platform/backend/web/WebPage.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

// Portrait as the page's style sheet sees it, so the game waits exactly while the page shows
// its turn-your-phone message.
// clang-format off
EM_JS(int, hh_page_playable, (), {
    if (document.hidden) return 0;
    return window.matchMedia && window.matchMedia("(orientation: portrait)").matches ? 0 : 1;
});
EM_JS(int, hh_test_page, (), { return window.hillholdTest ? 1 : 0; });
EM_JS(double, hh_test_time_scale, (), {
    return window.hillholdTest && Number(window.hillholdTest.timeScale) || 1;
});
// clang-format on

namespace engine {

struct WebPageEvents {
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        if (e->hidden) static_cast<WebPage*>(self)->onHidden_();
        return EM_FALSE;
    }
};

WebPage::WebPage(std::function<void()> onHidden) : onHidden_(std::move(onHidden)) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, WebPageEvents::onVisibility);
}

WebPage::~WebPage() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

bool WebPage::playable() const {
    return hh_page_playable() != 0;
}

double WebPage::sinceStart() {
    return emscripten_get_now();
}

bool WebPage::isTestPage() {
    return hh_test_page() != 0;
}

double WebPage::testTimeScale() {
    return hh_test_time_scale();
}

}  // namespace engine
