/*
 * Stores local values only and works out world ones on request by walking the parent chain, so
 * moving a parent needs no update of its children. Going out, a point is scaled, rotated and
 * shifted at each level; the inverse starts at the root and undoes these steps in the opposite
 * order. setParent() changes the tree and then tells the World, which keeps the roots, the tree
 * order and activity.
 */
#include "platform/scene/Transform.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace engine {

namespace {
// An axis scaled to 0 cannot be inverted; 0 keeps infinities and NaN from a zero divisor out of
// the stored values.
float safeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
}  // namespace

// With scale 2, rotation 180 and position (5, 0), the point (1, 0) becomes (2, 0), then (-2, 0),
// then (3, 0), and the parent carries on from there.
Vec3 Transform::transformPoint(Vec3 p) const {
    Vec2 xy = rotateDegrees({p.x * localScale_.x, p.y * localScale_.y}, localRotation_);
    Vec3 out{xy.x + localPosition_.x, xy.y + localPosition_.y,
             p.z * localScale_.z + localPosition_.z};
    return parent_ ? parent_->transformPoint(out) : out;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec2 xy = rotateDegrees({p.x - localPosition_.x, p.y - localPosition_.y}, -localRotation_);
    return {safeDiv(xy.x, localScale_.x), safeDiv(xy.y, localScale_.y),
            safeDiv(p.z - localPosition_.z, localScale_.z)};
}

Vec3 Transform::position() const {
    // Starts at the parent because an object's own rotation and scale do not move its own origin.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

// Angles are summed without wrapping: 270 under a parent at 180 gives 450.
float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // A parent that is the object itself or one of its descendants would close a loop, and the
    // walks up parent_ would not end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read before parent_ changes, because these are computed through the old chain.
    const Vec3 pos = position();
    const float rot = rotation();
    const Vec3 scale = lossyScale();
    Transform* old = parent_;
    if (old) std::erase(old->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 3 under a parent of scale 2 is stored as 1.5.
        localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    }
    // Comes last: the World reads the new parent and child lists and may run hooks.
    owner_.world().reparented(owner_, old, parent_);
}

int Transform::siblingIndex() const {
    if (!parent_) {
        auto& roots = owner_.world().roots();
        return int(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
    }
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

// An empty path gives this transform itself. The first child with a matching name is followed with
// no way back, so a later sibling of the same name is not tried.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// Looks at any depth, but an object does not count as its own child.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
