/*
 * Plain value types for positions and colours, whose operators return new values and leave their
 * operands alone.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares exactly, with no tolerance, so values that differ by rounding are unequal.
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be given where a Vec3 is expected; z is then 0.
    Vec3(Vec2 v) : x(v.x), y(v.y) {}
    Vec2 xy() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

struct Color {
    // The default is opaque white, whereas vectors start at zero.
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// Distances in the game are planar: z only orders drawing.
inline float planarDistance(Vec3 a, Vec3 b) {
    return (a.xy() - b.xy()).length();
}

inline Vec2 rotateDegrees(Vec2 v, float degrees) {
    const float r = degrees * 0.017453292519943295f;
    const float c = std::cos(r), s = std::sin(r);
    // Positive angles turn from the x axis towards the y axis: (1, 0) by 90 degrees gives (0, 1),
    // up to rounding.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
