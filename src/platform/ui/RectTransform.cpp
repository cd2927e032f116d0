#include "platform/ui/RectTransform.hpp"

#include <algorithm>

#include "platform/reflect/Registry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Canvas.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);

struct RectTransform::Placement {
    Rect area;       // canvas units, scales applied
    Vec2 scale;      // product of the local scales down to here
    Vec2 localSize;  // before any scale
    Canvas* canvas = nullptr;
};

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The object a UI object lays out in: a canvas or the nearest RectTransform above it. Plain
// objects in between are passed through.
struct Parent {
    const RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
};

Parent findParent(const GameObject& go) {
    for (Transform* t = go.transform().parent(); t; t = t->parent()) {
        GameObject& p = t->gameObject();
        if (auto* c = p.getComponent<Canvas>()) return {nullptr, c};
        if (auto* r = p.getComponent<RectTransform>()) return {r, nullptr};
    }
    return {};
}

}  // namespace

RectTransform::Placement RectTransform::place() const {
    if (auto* own = gameObject().getComponent<Canvas>()) {
        const Vec2 s = own->size();
        return {{0, 0, s.x, s.y}, {1, 1}, s, own};
    }
    Placement parent;
    const Parent p = findParent(gameObject());
    if (p.rect) {
        parent = p.rect->place();
    } else {
        const Vec2 s = p.canvas ? p.canvas->size() : Canvas::kReferenceResolution;
        parent = {{0, 0, s.x, s.y}, {1, 1}, s, p.canvas};
    }

    const Vec2 origin{parent.area.x, parent.area.y};
    const Vec2 lo = origin + mul(parent.area.size(), anchorMin);
    const Vec2 hi = origin + mul(parent.area.size(), anchorMax);
    const Vec2 own{transform().localScale().x, transform().localScale().y};
    const Vec2 scale = mul(parent.scale, own);
    const Vec2 size = mul((hi - lo) + mul(sizeDelta, parent.scale), own);
    const Vec2 at = lo + mul(hi - lo, pivot) + mul(anchoredPosition, parent.scale);
    Rect r{at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
    // A negative scale mirrors the rectangle; keep it a proper one.
    if (r.w < 0) r = {r.x + r.w, r.y, -r.w, r.h};
    if (r.h < 0) r = {r.x, r.y + r.h, r.w, -r.h};
    const Vec2 localSize = mul(parent.localSize, anchorMax - anchorMin) + sizeDelta;
    return {r, scale, localSize, parent.canvas};
}

Rect RectTransform::canvasRect() const {
    return place().area;
}

Vec2 RectTransform::size() const {
    return place().localSize;
}

Canvas* RectTransform::canvas() const {
    return place().canvas;
}

Rect RectTransform::rect() const {
    const Placement p = place();
    if (p.canvas) return p.canvas->toScreen(p.area);
    // Outside any canvas: the reference space at scale 1.
    const Rect& a = p.area;
    return {a.x, Canvas::kReferenceResolution.y - (a.y + a.h), a.w, a.h};
}

}  // namespace engine
