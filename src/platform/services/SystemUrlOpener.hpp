#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/services/UrlOpener.hpp"

namespace engine {

// Runs xdg-open with the address as its one argument, never through a shell, and does not
// wait for it. The browser build gives the Application a WebUrlOpener instead.
class SystemUrlOpener : public UrlOpener {
  public:
    ~SystemUrlOpener() override;
    bool open(const std::string& url, std::string& error) override;

  private:
    void reap();
    std::vector<pid_t> children_;
};

}  // namespace engine
