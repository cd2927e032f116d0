/*
 * Closes a page by deactivating the object it sits on, then activates Next if one is set; a last
 * page can leave Next empty.
 */
#include "hud/TutorialPage.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/scene/GameObject.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered = engine::define<TutorialPage>("TutorialPage")
                                                     .field("Next", &TutorialPage::Next)
                                                     .op("Close", &TutorialPage::Close);

void TutorialPage::Close() {
    gameObject().setActive(false);
    if (Next) Next->setActive(true);
}

}  // namespace hillhold
