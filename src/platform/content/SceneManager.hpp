#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "platform/content/SceneLoad.hpp"
#include "platform/scene/System.hpp"

namespace engine {

class ContentLibrary;
class World;

// Loads scenes by build number: world.system<SceneManager>().setContent(library) once, then
// loadScene / requestLoad / loadSceneAsync. A load builds the new scene dormant, then
// destroys every object not marked dontDestroyOnLoad, then activates the new one (init of all
// its components, before any begin), so a load that fails changes nothing. A load at a frame's
// end comes after that frame's draw: the new scene is first drawn in the next frame, after its
// begin, so no frame shows it as content made it and before its begin set it right. A scene's
// content is read and checked when it is first loaded: a fault there fails the load and the old
// scene runs on (loadScene throws; the loads that finish at a frame end write the fault to the
// DebugLog, and a background load's handle says it failed).
class SceneManager : public System {
  public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    // After the draw, so a frame shows the scene that ran it; before the settings store saves.
    int order() const override;
    void setContent(const ContentLibrary& content);
    const ContentLibrary* content() const { return content_; }

    // Replaces the scene at once; meant for between frames (the console, the app's start).
    // Throws ContentError, having changed nothing, for an unknown build or a bad scene.
    void loadScene(int build);
    // Replaces the scene at the end of this frame, after its destructions (game code). Throws
    // ContentError at once for an unknown build only.
    void requestLoad(int build);
    // Builds the scene dormant over the next frame ends, then replaces the old one. Throws
    // ContentError at once for an unknown build only.
    std::shared_ptr<const SceneLoad> loadSceneAsync(int build);
    // The build number of the scene loaded last (0 before any).
    int activeScene() const;

    void frameEnd() override;

  private:
    struct Job;
    void advance(Job& job);
    void buildShare(Job& job);
    void activate();
    void report(int build, const std::exception& fault);
    void cancelJob();
    void applyLayers();
    const ContentLibrary& library() const;

    World& world_;
    const ContentLibrary* content_ = nullptr;
    std::optional<int> requested_;
    std::unique_ptr<Job> job_;
};

}  // namespace engine
