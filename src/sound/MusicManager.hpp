#pragma once

#include "platform/render/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"

namespace hillhold {

class AudioManager;

// The sound toggle: mutes or unmutes every sound through the listener volume and shows which.
class MusicManager : public engine::Component {
  public:
    engine::Ref<AudioManager> music;
    engine::Ref<engine::Button> MusicToggleButton;
    const engine::Sprite* musicOnSprite = nullptr;
    const engine::Sprite* musicOffSprite = nullptr;

    void begin() override;

    void PauseMusic();
    // Applies the "Muted" setting to the listener volume and the toggle's image.
    void UpdateIcon();
};

}  // namespace hillhold
