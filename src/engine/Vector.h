/*
 * Plain aggregates with value operators, passed by copy and holding no shared state. The float
 * types compare exactly, component by component, so results of arithmetic that differ only by
 * rounding are unequal. The integer type also has an ordering.
 */
#pragma once
// Small value types shared by the engine and the game: float vectors, integer board positions
// and colours with alpha.

#include <cmath>
#include <compare>

namespace gv {

struct Vector2 {
    float x = 0, y = 0;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3, Vector3) = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // The factor is not clamped: from 0 to 10, t = 0.5 gives 5 and t = 1.5 gives 15. Callers that
    // must stay between the ends limit t themselves.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// A board position: x is the column growing right, y the row growing up; (0, 0) bottom left.
struct Vector2Int {
    int x = 0, y = 0;
    friend Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2Int operator*(Vector2Int a, int s) { return {a.x * s, a.y * s}; }
    // Orders by x first, then y, so (0, 5) comes before (1, 0). The defaulted comparison also
    // supplies ==.
    friend auto operator<=>(Vector2Int, Vector2Int) = default;
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Right() { return {1, 0}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
};

struct Color {
    // A default colour is opaque white, not transparent.
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Alpha is blended like the other channels and t is not clamped. Clear is black with alpha 0,
    // so halfway from Clear to White is (0.5, 0.5, 0.5, 0.5), a grey and not a fainter white.
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

}  // namespace gv
