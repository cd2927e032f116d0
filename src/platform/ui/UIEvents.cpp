/*
 * Flattens the canvases into one list of graphics, bottom first, and finds what a pointer touches
 * by walking that list backwards. Each frame the pointer events from Input are routed in turn: a
 * down picks the selectable that holds the press, moves go to that holder wherever the pointer is,
 * and an up ends the press. The list is rebuilt for every hit test, so changes made by one event's
 * handler count for the next.
 */
#include "platform/ui/UIEvents.hpp"

#include <algorithm>

#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"

namespace engine {

namespace {

// Depth first, parents below their children, later siblings above earlier ones. A nested
// canvas is left to its own turn in the canvas order.
void collect(const GameObject& go, bool isRoot, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy()) return;
    // Without this a nested canvas would be listed twice, since drawOrder starts a walk at every
    // canvas it finds.
    if (!isRoot && go.getComponent<Canvas>()) return;
    for (Graphic* g : go.getComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : go.transform().children()) collect(child->gameObject(), false, out);
}

// The nearest enabled selectable at or above the hit; a disabled one is passed over, while one
// that is merely not interactable still takes the press (and does nothing with it).
Selectable* selectableAt(Graphic* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (Selectable* s : t->gameObject().getComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

}  // namespace

UIEvents::UIEvents(World& world) : world_(world), screenSize_(Canvas::kReferenceResolution) {}

void UIEvents::setScreenSize(Vec2 size) {
    screenSize_ = size;
}

void UIEvents::setSafeArea(Rect area) {
    safeArea_ = area;
}

Rect UIEvents::safeArea() const {
    if (!safeArea_) return {0, 0, screenSize_.x, screenSize_.y};
    const Rect a = *safeArea_;
    const float x0 = std::clamp(a.x, 0.0f, screenSize_.x);
    const float y0 = std::clamp(a.y, 0.0f, screenSize_.y);
    // Using x0 as the lower bound keeps the width from going negative. On a 1920 wide screen, x =
    // -50 with w = 1000 gives 0 to 950, while x = 2000 gives an empty area at 1920.
    const float x1 = std::clamp(a.x + a.w, x0, screenSize_.x);
    const float y1 = std::clamp(a.y + a.h, y0, screenSize_.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Graphic*> UIEvents::drawOrder() const {
    std::vector<Canvas*> canvases = world_.findAll<Canvas>();
    // Stable, so canvases with equal sortingOrder keep the order findAll gave them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Graphic*> out;
    for (Canvas* c : canvases) collect(c->gameObject(), true, out);
    return out;
}

Graphic* UIEvents::hitTest(Vec2 screen) const {
    const std::vector<Graphic*> order = drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        const RectTransform* rt = g->rectTransform();
        if (rt && rt->contains(screen)) return g;
    }
    return nullptr;
}

void UIEvents::frameStart() {
    // Dropped before routing, so an answer from the last frame is never reused.
    overUI_.reset();
    if (const Input* input = world_.findSystem<Input>())
        for (const PointerEvent& e : input->frameEvents()) route(e);
}

bool UIEvents::pointerOverUI() const {
    if (!overUI_) {
        const Input* input = world_.findSystem<Input>();
        overUI_ = input && hitTest(input->pointerPosition()) != nullptr;
    }
    return *overUI_;
}

void UIEvents::route(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            pressed_ = selectableAt(hitTest(e.position));
            if (pressed_) pressed_->pressBegan(e.position);
            break;
        case PointerEvent::Kind::Move:
            if (pressed_) pressed_->pressMoved(e.position);
            break;
        case PointerEvent::Kind::Up: {
            // The press is cleared before the handler runs, so pressed() is already empty inside
            // pressEnded. The local copy keeps the holder for the comparison and the call.
            Ref<Selectable> s = pressed_;
            pressed_ = nullptr;
            if (s) s->pressEnded(e.position, selectableAt(hitTest(e.position)) == s.get());
            break;
        }
    }
}

}  // namespace engine
