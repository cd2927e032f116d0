#pragma once

#include <cstdint>

namespace engine {

// PCG32 with our own uniform mapping, so every compiler and standard library (native and
// WebAssembly) draws the same sequence for the same seed.
class Random {
  public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);

    uint32_t nextU32();
    // [lo, hi): the upper bound is excluded; returns lo when the range is empty.
    int range(int lo, int hi);
    // [lo, hi]: both ends included.
    float range(float lo, float hi);
    // [0, 1], both ends included.
    float value();

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace engine
