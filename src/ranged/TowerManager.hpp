#pragma once

#include "core/Singleton.hpp"

namespace hillhold {

// Tower building of one battle: choosing a tower kind and a free build point for it.
class TowerManager : public Singleton<TowerManager> {
  public:
    // Ends the choosing: the tower being placed is dropped.
    void DisableDragSprite();
};

}  // namespace hillhold
