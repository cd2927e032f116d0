#pragma once

#include <memory>

#include "platform/content/SceneLoad.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/time/Routine.hpp"
#include "platform/ui/Slider.hpp"

namespace hillhold {

// A level button's lock by campaign progress, and the background loads of the next mission,
// a chosen mission or the menu behind a loading screen with a progress slider.
class LevelController : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef Lock;
    int currentLevel = 0;  // completed missions at which this button unlocks
    ObjectRef LoadingScene;
    engine::Ref<engine::Slider> slider;
    ObjectRef BGImg;

    void begin() override;

    // The menu once a mission is won, else the story scene; the argument is not used.
    void LoadMainMenu(int mainMenu);
    void LoadNextMission();
    // Loads scene CurrentLevel once that many missions are won; silent otherwise.
    void LevelSelection(int CurrentLevel);
    engine::Routine LoadAsync(int CurrentLevel);

  private:
    void startLoad(int scene);
};

}  // namespace hillhold
