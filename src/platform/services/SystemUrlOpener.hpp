#pragma once

#include <sys/types.h>

#include <memory>
#include <vector>

#include "platform/services/UrlOpener.hpp"

namespace engine {

// Runs xdg-open with the address as its one argument, never through a shell, and does not
// wait for it. Desktop only: the browser build leaves SystemUrlOpener.cpp out.
class SystemUrlOpener : public UrlOpener {
  public:
    ~SystemUrlOpener() override;
    bool open(const std::string& url, std::string& error) override;

  private:
    void reap();
    std::vector<pid_t> children_;
};

// The opener of the system the game was built for: a SystemUrlOpener on the desktop, a
// WebUrlOpener in the browser (each defined beside its class; the build links one).
std::unique_ptr<UrlOpener> makeSystemUrlOpener();

}  // namespace engine
