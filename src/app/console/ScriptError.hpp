#pragma once

#include <stdexcept>
#include <string>

namespace console {

// A line the console cannot run: printed as "error N: why", and the script stops there.
class ScriptError : public std::runtime_error {
  public:
    explicit ScriptError(const std::string& why) : std::runtime_error(why) {}
};

}  // namespace console
