#include "platform/services/SystemUrlOpener.hpp"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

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

SystemUrlOpener::~SystemUrlOpener() = default;

bool SystemUrlOpener::open(const std::string& url, std::string& error) {
    // With "noopener" window.open returns null even when the tab opened, so only a
    // throwing call counts as failure.
    if (hh_open_url(url.c_str())) return true;
    error = "the browser refused to open " + url;
    return false;
}

}  // namespace engine

#else

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {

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

#endif
