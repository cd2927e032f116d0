#include "platform/services/SystemUrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {

std::unique_ptr<UrlOpener> makeSystemUrlOpener() {
    return std::make_unique<SystemUrlOpener>();
}

SystemUrlOpener::~SystemUrlOpener() {
    reap();
}

// xdg-open returns as soon as the browser has the address; collect the ones that finished
// so none is left a zombie, without ever blocking the game.
void SystemUrlOpener::reap() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SystemUrlOpener::open(const std::string& url, std::string& error) {
    reap();
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        error = std::string("cannot run xdg-open: ") + std::strerror(rc);
        return false;
    }
    children_.push_back(pid);
    return true;
}

}  // namespace engine
