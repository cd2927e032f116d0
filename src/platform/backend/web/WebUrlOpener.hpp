#pragma once

#include "platform/services/UrlOpener.hpp"

namespace engine {

// Opens the address in a new browser tab.
class WebUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url, std::string& error) override;
};

}  // namespace engine
