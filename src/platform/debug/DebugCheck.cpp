/*
 * Writes a failed check's message to stderr, flushes it, then aborts the program.
 */
#include "platform/debug/DebugCheck.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

void debugCheckFailed(const std::string& message) {
    std::fprintf(stderr, "hillhold: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
