#pragma once
// Points and vectors in homogeneous form and 4 x 4 matrices, shared with the renderer.

#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
struct quadruple
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    quadruple() = default;
    quadruple(float x0, float y0, float z0, float w0) : x(x0), y(y0), z(z0), w(w0) {}

    // Index 0 to 3 is x, y, z, w; any other index reads 0 and writes nothing.
    float GetElement(int index) const;
    void SetElement(int index, float value);
    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetZ() const { return z; }
    float GetW() const { return w; }
    void SetX(float v) { x = v; }
    void SetY(float v) { y = v; }
    void SetZ(float v) { z = v; }
    void SetW(float v) { w = v; }

    // Equality compares the 16 bytes, so 0.0 and -0.0 differ and a NaN equals its own copy.
    bool operator==(const quadruple& other) const
    {
        return std::memcmp(this, &other, sizeof(quadruple)) == 0;
    }
    bool operator!=(const quadruple& other) const { return !(*this == other); }
};

// A direction: w is 0.
struct vector_4 : quadruple
{
    vector_4() = default;
    vector_4(float x0, float y0, float z0) : quadruple(x0, y0, z0, 0.0f) {}
    float Length() const;
    void Normalize();
};

// A place: w is 1.
struct point_4 : quadruple
{
    point_4() : quadruple(0.0f, 0.0f, 0.0f, 1.0f) {}
    point_4(float x0, float y0, float z0) : quadruple(x0, y0, z0, 1.0f) {}
    // Divides x, y and z by w and leaves w as it is; a w of 0 changes nothing.
    void Homogenize();
};

// Sixteen floats, row by row.
struct matrix_4x4
{
    float m[4][4] = {};

    float GetElement(int row, int column) const;
    matrix_4x4& SetElement(int row, int column, float value);
    static matrix_4x4 Identity();
    matrix_4x4 operator*(const matrix_4x4& other) const;
    // Row vector times matrix.
    quadruple Transform(const quadruple& q) const;
};

struct view_transform : matrix_4x4
{
};
#pragma pack(pop)

static_assert(sizeof(quadruple) == 16, "a quadruple is 16 bytes");
static_assert(sizeof(point_4) == 16 && sizeof(vector_4) == 16, "points and vectors are quadruples");
static_assert(sizeof(matrix_4x4) == 64 && sizeof(view_transform) == 64, "a matrix is 64 bytes");

vector_4 operator+(const vector_4& a, const vector_4& b);
vector_4 operator-(const vector_4& a, const vector_4& b);
vector_4 operator-(const point_4& a, const point_4& b);
vector_4 operator-(const vector_4& v);
vector_4 operator*(const vector_4& v, float s);
vector_4 operator*(float s, const vector_4& v);
point_4 operator+(const point_4& p, const vector_4& v);
point_4 operator+(const vector_4& v, const point_4& p);
point_4 operator-(const point_4& p, const vector_4& v);

vector_4 CrossProduct(const quadruple& a, const quadruple& b);
float DotProduct(const quadruple& a, const quadruple& b);
