#pragma once

#include <string>

#include "platform/scene/Component.hpp"

namespace engine {

// A repeating call, started at begin: after `delay`, then every `period` seconds of scaled
// time, it counts and writes "[13] R beat 1 at 0.2". A time scale of 0 halts it.
class RepeatProbe : public Component {
  public:
    std::string label;  // empty: the object's path
    float delay = 0.2f;
    float period = 0.2f;
    int count = 0;

    void begin() override;
    void Stop();

  private:
    void beat();
};

}  // namespace engine
