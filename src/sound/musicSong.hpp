#pragma once

#include <vector>

#include "core/Singleton.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// A scene's background music: one random song, loud or silent as the profile's music switch
// says, played once.
class musicSong : public Singleton<musicSong> {
  public:
    engine::Ref<engine::AudioSource> GameSongsAS;
    std::vector<const engine::AudioClip*> GameSongClip;

    void begin() override;

  private:
    engine::Routine PlaySong();
};

}  // namespace hillhold
