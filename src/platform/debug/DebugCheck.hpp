#pragma once

#include <string>

// Traps the docs describe, caught in debug builds: ENGINE_DEBUG_CHECK(ok, message) prints the
// message (what went wrong and the fix) and stops the program when ok is false. The message is
// built only then. Release builds (NDEBUG) check nothing.
#ifdef NDEBUG
#define ENGINE_DEBUG_CHECK(ok, message) ((void)0)
#else
#define ENGINE_DEBUG_CHECK(ok, message) ((ok) ? (void)0 : ::engine::debugCheckFailed(message))
#endif

namespace engine {

[[noreturn]] void debugCheckFailed(const std::string& message);

}  // namespace engine
