#pragma once

#include <string>

namespace engine {

// Hands a web address to the system's browser. Tests use a recording one.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False with `error` when the address could not be handed over.
    virtual bool open(const std::string& url, std::string& error) = 0;
};

}  // namespace engine
