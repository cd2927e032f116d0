#pragma once

#include <string>

#include "platform/scene/Component.hpp"

namespace engine {

// A routine that waits `seconds` of scaled time and writes when it starts and ends:
// "[1] D waits 0.5 s at 0.0167" ... "[31] D waited 0.5 s at 0.5167 (unscaled 0.5167)".
// Starts at begin when startOnBegin is set, and again on every Start.
class DelayProbe : public Component {
  public:
    std::string label;  // empty: the object's path
    float seconds = 1;
    bool startOnBegin = true;
    int finished = 0;  // waits that ran to their end

    void begin() override;
    void Start();

  private:
    Routine wait(float s);
};

}  // namespace engine
