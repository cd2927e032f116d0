#pragma once

#include <vector>

#include "platform/audio/AudioBackend.hpp"

namespace engine {

// The backend of tests and headless runs: no device, a list of what played.
class NullAudioBackend : public AudioBackend {
  public:
    void played(const PlayRecord& record) override { plays_.push_back(record); }
    // Every play since the last call, oldest first; the list starts over.
    std::vector<PlayRecord> takePlays();
    const std::vector<PlayRecord>& plays() const { return plays_; }

  private:
    std::vector<PlayRecord> plays_;
};

}  // namespace engine
