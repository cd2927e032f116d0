#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/System.hpp"

namespace engine {

class Component;
class World;

// Where diagnostic components write what happened. Each line is prefixed with the frame
// count, "[3] Mover tick", and goes to the sink (the console prints it), or is kept until
// taken when there is none.
class DebugLog : public System {
  public:
    explicit DebugLog(World& world) : world_(world) {}

    void write(std::string_view text);
    // "LABEL what", LABEL being the object's path when label is empty.
    void write(const Component& from, std::string_view label, std::string_view what);
    // Seconds and other measures in log lines: up to 6 significant digits.
    static std::string number(double x);
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    // The lines kept since the last call, oldest first.
    std::vector<std::string> take();

  private:
    World& world_;
    std::function<void(const std::string&)> sink_;
    std::vector<std::string> kept_;
};

}  // namespace engine
