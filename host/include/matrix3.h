// Stand-in for the host's 4x3 transform: three axis rows and a translation row.
// Points are row vectors, so a point p goes to p * M.
#pragma once

#include "maxtypes.h"

class HOSTAPI Matrix3 {
public:
    Matrix3() { IdentityMatrix(); }  // the stand-in starts every matrix as the identity
    Matrix3(const Point3& U, const Point3& V, const Point3& N, const Point3& T);
    void IdentityMatrix();
    const Point3& GetRow(int i) const { return rows_[i]; }
    void SetRow(int i, Point3 p) { rows_[i] = p; }
    const Point3& GetTrans() const { return rows_[3]; }
    void SetTrans(const Point3 p) { rows_[3] = p; }
    Matrix3 operator*(const Matrix3& b) const;

private:
    Point3 rows_[4];
};

// Splits a transform into its translation, rotation and scale.
HOSTAPI void DecomposeMatrix(const Matrix3& mat, Point3& p, Quat& q, Point3& s);
