#pragma once

#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold::menu {

// Scene content may leave any of these unset: an unset one is skipped.
inline void setActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->setActive(active);
}

inline void setText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// A button's picture: its target graphic when that is an image, else the image beside it.
inline engine::Image* buttonImage(engine::Button* button) {
    if (!button) return nullptr;
    auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get());
    return image ? image : button->getComponent<engine::Image>();
}

inline void setButtonSprite(const engine::Ref<engine::Button>& button,
                            const engine::Sprite* sprite) {
    if (engine::Image* image = buttonImage(button.get())) image->sprite = sprite;
}

// The sound hub's one-shots, when the run has a hub.
void clickSound();
void buyingSound();

}  // namespace hillhold::menu
