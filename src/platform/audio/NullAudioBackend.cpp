/*
 * Hands over the recorded plays and leaves an empty list behind.
 */
#include "platform/audio/NullAudioBackend.hpp"

#include <utility>

namespace engine {

std::vector<PlayRecord> NullAudioBackend::takePlays() {
    return std::exchange(plays_, {});
}

}  // namespace engine
