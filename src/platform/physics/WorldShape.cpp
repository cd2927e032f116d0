/*
 * Builds circles and boxes in world space and decides whether they hold a point or touch each
 * other. Both factories compute the bounds with the shape, and the tests start from those bounds,
 * so the finer routines settle what the bounds leave open. Circles go by distance, turned boxes by
 * their own frame or by separating axes.
 */
#include "platform/physics/WorldShape.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/StableMath.hpp"

namespace engine {

namespace {
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
Vec2 perp(Vec2 a) {
    return {-a.y, a.x};
}
}  // namespace

WorldShape WorldShape::circle(Vec2 center, float radius) {
    WorldShape s;
    s.circle_ = true;
    s.center_ = center;
    s.radius_ = std::max(radius, 0.0f);
    s.bounds_ = {{center.x - s.radius_, center.y - s.radius_},
                 {center.x + s.radius_, center.y + s.radius_}};
    return s;
}

WorldShape WorldShape::box(Vec2 center, Vec2 halfSize, float degrees) {
    WorldShape s;
    s.center_ = center;
    // Signs are dropped because the tests compare against half sizes, and std::clamp needs its low
    // end not above its high end.
    s.half_ = {std::fabs(halfSize.x), std::fabs(halfSize.y)};
    float turn = std::fmod(degrees, 360.0f);
    // -90 becomes 270, three quarter turns, which swaps the sides; 180 is two and leaves them.
    if (turn < 0) turn += 360.0f;
    Vec2 extent = s.half_;
    if (std::fmod(turn, 90.0f) == 0) {
        // Quarter turns swap the sides instead of going through sin and cos.
        if (int(turn / 90.0f) % 2 == 1) std::swap(s.half_.x, s.half_.y);
        extent = s.half_;
    } else {
        s.rotated_ = true;
        const float r = turn * 0.017453292519943295f;
        s.axis_ = {stableCos(r), stableSin(r)};
        const float c = std::fabs(s.axis_.x), n = std::fabs(s.axis_.y);
        // The upright box around the turned one: half sizes 2 and 1 at 45 degrees give about 2.12
        // both ways.
        extent = {s.half_.x * c + s.half_.y * n, s.half_.x * n + s.half_.y * c};
    }
    s.bounds_ = {center - extent, center + extent};
    return s;
}

Vec2 WorldShape::toLocal(Vec2 p) const {
    const Vec2 d = p - center_;
    if (!rotated_) return d;
    return {dot(d, axis_), dot(d, perp(axis_))};
}

float WorldShape::extentAlong(Vec2 axis) const {
    // Half the width of the box's shadow on a unit axis. Works for upright boxes too, whose axis_
    // stays (1, 0).
    return half_.x * std::fabs(dot(axis_, axis)) + half_.y * std::fabs(dot(perp(axis_), axis));
}

bool WorldShape::contains(Vec2 p) const {
    if (!bounds_.contains(p)) return false;
    if (circle_) {
        const Vec2 d = p - center_;
        return dot(d, d) <= radius_ * radius_;
    }
    if (!rotated_) return true;
    const Vec2 l = toLocal(p);
    return std::fabs(l.x) <= half_.x && std::fabs(l.y) <= half_.y;
}

// Past the bounds, which touch.
bool WorldShape::overlapsCloser(const WorldShape& o) const {
    if (circle_ && o.circle_) {
        // Box2D's own arithmetic, so that pairs at the limit fall the same way.
        const Vec2 d = o.center_ - center_;
        return std::sqrt(dot(d, d)) - radius_ - o.radius_ < kTouchSlop;
    }
    if (circle_) return circleVsBox(o);
    if (o.circle_) return o.circleVsBox(*this);
    return boxVsBox(o);
}

bool WorldShape::circleVsBox(const WorldShape& box) const {
    const Vec2 p = box.toLocal(center_);
    // Equals p when the circle's centre lies inside the box, which makes the distance 0.
    const Vec2 nearest{std::clamp(p.x, -box.half_.x, box.half_.x),
                       std::clamp(p.y, -box.half_.y, box.half_.y)};
    const Vec2 d = p - nearest;
    return std::sqrt(dot(d, d)) - radius_ < kTouchSlop;
}

bool WorldShape::boxVsBox(const WorldShape& o) const {
    if (!rotated_ && !o.rotated_) return true;  // the bounds said so
    // Separating axes: the sides of both boxes.
    const Vec2 d = o.center_ - center_;
    // Two boxes are apart exactly when a gap shows along one of these directions, so the first gap
    // found settles it.
    const Vec2 axes[4] = {axis_, perp(axis_), o.axis_, perp(o.axis_)};
    for (Vec2 u : axes)
        if (!(std::fabs(dot(d, u)) - extentAlong(u) - o.extentAlong(u) < kTouchSlop)) return false;
    return true;
}

}  // namespace engine
