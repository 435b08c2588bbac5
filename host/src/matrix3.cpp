/*
 * Implements the matrix math for row-vector matrices made of three axis rows and a translation
 * row. A product applies the left matrix first, and DecomposeMatrix splits a matrix into
 * translation, a rotation quaternion and per-axis scale, folding a mirror into the sign of the
 * scale.
 */
#include "world.h"

#include <cmath>

Matrix3::Matrix3(const Point3& U, const Point3& V, const Point3& N, const Point3& T)
{
    rows_[0] = U;
    rows_[1] = V;
    rows_[2] = N;
    rows_[3] = T;
}

Point3 Normalize(const Point3& p)
{
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // A zero-length vector is returned unchanged instead of being divided by zero.
    if (length == 0.0f)
        return p;
    return Point3(p.x / length, p.y / length, p.z / length);
}

void Matrix3::IdentityMatrix()
{
    rows_[0] = Point3(1, 0, 0);
    rows_[1] = Point3(0, 1, 0);
    rows_[2] = Point3(0, 0, 1);
    rows_[3] = Point3(0, 0, 0);
}

Matrix3 Matrix3::operator*(const Matrix3& b) const
{
    // Row vectors: each row of this matrix goes through b's axes, translations add.
    auto times = [&b](const Point3& p, bool point) {
        Point3 r(p.x * b.rows_[0].x + p.y * b.rows_[1].x + p.z * b.rows_[2].x,
                 p.x * b.rows_[0].y + p.y * b.rows_[1].y + p.z * b.rows_[2].y,
                 p.x * b.rows_[0].z + p.y * b.rows_[1].z + p.z * b.rows_[2].z);
        if (point) {
            r.x += b.rows_[3].x;
            r.y += b.rows_[3].y;
            r.z += b.rows_[3].z;
        }
        return r;
    };
    // a*b applies a and then b. For example, if a translates by (1,0,0) and b scales by 2, the
    // product's translation row is (2,0,0), while the axis rows get no translation added.
    return Matrix3(times(rows_[0], false), times(rows_[1], false), times(rows_[2], false), times(rows_[3], true));
}

void DecomposeMatrix(const Matrix3& mat, Point3& p, Quat& q, Point3& s)
{
    p = mat.GetTrans();
    float r[3][3];
    float lengths[3];
    for (int i = 0; i < 3; ++i) {
        const Point3& row = mat.GetRow(i);
        lengths[i] = std::sqrt(row.x * row.x + row.y * row.y + row.z * row.z);
        // A zero-length axis gets scale 0 and an all-zero row instead of a division by zero.
        const float inv = lengths[i] > 0 ? 1.0f / lengths[i] : 0.0f;
        r[i][0] = row.x * inv;
        r[i][1] = row.y * inv;
        r[i][2] = row.z * inv;
    }
    const float det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                      r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                      r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    // For example, rows (-1,0,0),(0,1,0),(0,0,1) give det -1 and scale (-1,-1,-1). Negating the
    // rows leaves (1,0,0),(0,-1,0),(0,0,-1), a half turn about x, which becomes q=(1,0,0,0) in the
    // x branch.
    const float sign = det < 0 ? -1.0f : 1.0f;  // a mirror shows as a negative scale
    s = Point3(sign * lengths[0], sign * lengths[1], sign * lengths[2]);
    for (auto& row : r)
        for (float& v : row)
            v *= sign;

    // The quaternion of the rotation whose axes are the rows (Shoemake).
    const float trace = r[0][0] + r[1][1] + r[2][2];
    // Each branch divides by the largest of 4w, 4x, 4y or 4z, which keeps k away from zero. The
    // identity takes this branch with trace 3 and k 4, giving q=(0,0,0,1).
    if (trace > 0) {
        const float k = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        q = Quat((r[1][2] - r[2][1]) / k, (r[2][0] - r[0][2]) / k, (r[0][1] - r[1][0]) / k, 0.25f * k);
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const float k = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2.0f;  // 4x
        q = Quat(0.25f * k, (r[0][1] + r[1][0]) / k, (r[2][0] + r[0][2]) / k, (r[1][2] - r[2][1]) / k);
    } else if (r[1][1] > r[2][2]) {
        const float k = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2.0f;  // 4y
        q = Quat((r[0][1] + r[1][0]) / k, 0.25f * k, (r[1][2] + r[2][1]) / k, (r[2][0] - r[0][2]) / k);
    } else {
        const float k = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2.0f;  // 4z
        q = Quat((r[2][0] + r[0][2]) / k, (r[1][2] + r[2][1]) / k, 0.25f * k, (r[0][1] - r[1][0]) / k);
    }
}
