/*
 * Opens the build's named web addresses through a replaceable opener. A key is looked up in the
 * stored table, its address is checked, and only then does the opener see it; a failure at any
 * stage returns false.
 */
#include "platform/services/Application.hpp"

#include <cctype>

#include "platform/services/SystemUrlOpener.hpp"

namespace engine {

Application::Application(World&) : opener_(makeSystemUrlOpener()) {}

Application::~Application() = default;

bool Application::isWebAddress(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || url.size() == colon + 3) return false;
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    // Without the cast, bytes above 0x7f would be negative where char is signed and count as
    // control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

void Application::setAddresses(std::map<std::string, std::string, std::less<>> addresses) {
    addresses_ = std::move(addresses);
}

bool Application::openUrl(std::string_view key) {
    auto it = addresses_.find(key);
    if (it == addresses_.end()) {
        lastError_ = "no web address named '" + std::string(key) + "' in this build";
        return false;
    }
    if (!isWebAddress(it->second)) {
        lastError_ = "the address named '" + it->first + "' is not an http or https address";
        return false;
    }
    if (!opener_->open(it->second, lastError_)) return false;
    lastError_.clear();
    return true;
}

void Application::setUrlOpener(std::unique_ptr<UrlOpener> opener) {
    // Null brings back the system opener, so openUrl() can use opener_ unchecked.
    opener_ = opener ? std::move(opener) : makeSystemUrlOpener();
}

}  // namespace engine
