/*
 * Implements the distance, vector and matrix arithmetic on the position and homogeneous types. The
 * operators, products and Transform return new values, while SetElement, Normalize and Homogenize
 * change the object they are called on. Lengths and dot products use x, y and z alone; w matters
 * only to Homogenize, Transform and element access.
 */
#include "EngineTypes/MathTypes.h"

#include "EngineTypes/Position.h"

#include <cmath>

// Leaves y out, so a difference in height adds nothing: from (0, 0, 0) to (3, 9, 4) the answer is
// 5.
float APosition::FlatDistance(const APosition& other) const
{
    const float dx = x - other.x;
    const float dz = z - other.z;
    return std::sqrt(dx * dx + dz * dz);
}

float APosition::Distance(const APosition& other) const
{
    const float dx = x - other.x;
    const float dy = y - other.y;
    const float dz = z - other.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float quadruple::GetElement(int index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        return 0.0f;
    }
}

void quadruple::SetElement(int index, float value)
{
    switch (index)
    {
    case 0:
        x = value;
        break;
    case 1:
        y = value;
        break;
    case 2:
        z = value;
        break;
    case 3:
        w = value;
        break;
    default:
        break;
    }
}

float vector_4::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void vector_4::Normalize()
{
    const float length = Length();
    // A vector of length zero stays as it is; dividing by it would fill the components with NaN.
    if (length > 0.0f)
    {
        x /= length;
        y /= length;
        z /= length;
    }
}

void point_4::Homogenize()
{
    if (w == 0.0f)
        return;
    // Because w keeps its value, a second call divides again: (2, 4, 6) with w 2 becomes (1, 2,
    // 3), then (0.5, 1, 1.5).
    x /= w;
    y /= w;
    z /= w;
}

float matrix_4x4::GetElement(int row, int column) const
{
    if (row < 0 || row > 3 || column < 0 || column > 3)
        return 0.0f;
    return m[row][column];
}

matrix_4x4& matrix_4x4::SetElement(int row, int column, float value)
{
    if (row >= 0 && row <= 3 && column >= 0 && column <= 3)
        m[row][column] = value;
    return *this;
}

matrix_4x4 matrix_4x4::Identity()
{
    matrix_4x4 result;
    for (int i = 0; i < 4; ++i)
        result.m[i][i] = 1.0f;
    return result;
}

// With row vectors the left matrix acts first: transforming by A * B matches transforming by A and
// then by B, apart from rounding.
matrix_4x4 matrix_4x4::operator*(const matrix_4x4& other) const
{
    matrix_4x4 result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[r][k] * other.m[k][c];
            result.m[r][c] = sum;
        }
    return result;
}

quadruple matrix_4x4::Transform(const quadruple& q) const
{
    quadruple result;
    // Row 3 is scaled by w, so a translation held there moves a point (w 1) and leaves a direction
    // (w 0) alone.
    for (int c = 0; c < 4; ++c)
        result.SetElement(c, q.x * m[0][c] + q.y * m[1][c] + q.z * m[2][c] + q.w * m[3][c]);
    return result;
}

vector_4 operator+(const vector_4& a, const vector_4& b)
{
    return vector_4(a.x + b.x, a.y + b.y, a.z + b.z);
}
vector_4 operator-(const vector_4& a, const vector_4& b)
{
    return vector_4(a.x - b.x, a.y - b.y, a.z - b.z);
}
vector_4 operator-(const point_4& a, const point_4& b)
{
    return vector_4(a.x - b.x, a.y - b.y, a.z - b.z);
}
vector_4 operator-(const vector_4& v)
{
    return vector_4(-v.x, -v.y, -v.z);
}
vector_4 operator*(const vector_4& v, float s)
{
    return vector_4(v.x * s, v.y * s, v.z * s);
}
vector_4 operator*(float s, const vector_4& v)
{
    return v * s;
}
point_4 operator+(const point_4& p, const vector_4& v)
{
    return point_4(p.x + v.x, p.y + v.y, p.z + v.z);
}
point_4 operator+(const vector_4& v, const point_4& p)
{
    return p + v;
}
point_4 operator-(const point_4& p, const vector_4& v)
{
    return point_4(p.x - v.x, p.y - v.y, p.z - v.z);
}

// The order of the operands sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapped
// it gives (0, 0, -1).
vector_4 CrossProduct(const quadruple& a, const quadruple& b)
{
    return vector_4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float DotProduct(const quadruple& a, const quadruple& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
