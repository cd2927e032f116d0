#pragma once

#include <string>

namespace engine {

// A scene loading in the background (SceneManager::loadSceneAsync). progress() rises from 0
// to 0.9 over the frames in which the scene is built dormant; isDone() turns true at the frame
// end where it replaced the old scene. A newer load cancels it: it then never completes. A
// fault in the scene's content fails it: the old scene stays, and fault() says what is wrong
// (as ContentError does: "FILE: OBJECT/PATH: FIELD: why").
class SceneLoad {
  public:
    explicit SceneLoad(int build) : build_(build) {}
    int build() const { return build_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool cancelled() const { return cancelled_; }
    bool failed() const { return !fault_.empty(); }
    const std::string& fault() const { return fault_; }

  private:
    friend class SceneManager;
    int build_;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
    std::string fault_;
};

}  // namespace engine
