#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/services/UrlOpener.hpp"

namespace engine {

// Desktop: runs xdg-open with the address as its one argument, never through a shell, and
// does not wait for it. Browser: opens the address in a new tab.
class SystemUrlOpener : public UrlOpener {
  public:
    ~SystemUrlOpener() override;
    bool open(const std::string& url, std::string& error) override;

  private:
    void reap();
    std::vector<pid_t> children_;
};

}  // namespace engine
