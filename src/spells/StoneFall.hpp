#pragma once

#include "core/Singleton.hpp"

namespace hillhold {

// The rock-fall spell of one battle: a rain of stones across the battlefield.
class StoneFall : public Singleton<StoneFall> {
  public:
    void StartStoneFall();
};

}  // namespace hillhold
