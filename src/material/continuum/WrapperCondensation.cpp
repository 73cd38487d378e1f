/*
 * Reduces a three-dimensional material response to fewer strain components. A caller first
 * reorders stress and tangent so that the given components lead, then uses solveTrailing for
 * corrections to the trailing ones and condense for the reduced tangent. Both fill shared static
 * work blocks, so calls must not overlap.
 */
#include "material/continuum/WrapperCondensation.h"

#include <cmath>

#include "core/Matrix.h"
#include "core/Vector.h"

namespace wrapper_condensation {

void reorder(const Vector &S, const int localOf[6], Vector &local) {
    // localOf must be a permutation of 0 to 5; a repeated index would leave some local entry with
    // its old value.
    for (int i = 0; i < 6; i++)
        local(localOf[i]) = S(i);
}

void reorder(const Matrix &C, const int localOf[6], Matrix &local) {
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            local(localOf[i], localOf[j]) = C(i, j);
}

namespace {

// Work blocks by number of solved components (1 to 3); allocated once.
struct Blocks {
    Matrix D22, D21, X;
    Vector r, x;
    explicit Blocks(int solved, int given)
        : D22(solved, solved), D21(solved, given), X(solved, given), r(solved), x(solved) {}
};

Blocks &blocks(int solved) {
    static Blocks one(1, 5);
    static Blocks three(3, 3);
    // Any count other than 1 gets the 3 x 3 set, so callers must solve for 1 or 3 components.
    return solved == 1 ? one : three;
}

bool finite(const Vector &v) {
    for (int i = 0; i < v.Size(); i++)
        if (!std::isfinite(v(i)))
            return false;
    return true;
}

} // namespace

int condense(const Matrix &local, int given, Matrix &result) {
    const int solved = 6 - given;
    Blocks &b = blocks(solved);
    for (int i = 0; i < solved; i++) {
        for (int j = 0; j < solved; j++)
            b.D22(i, j) = local(given + i, given + j);
        for (int j = 0; j < given; j++)
            b.D21(i, j) = local(given + i, j);
    }
    // X becomes D22^-1 D21. A failure returns before result is touched.
    if (b.D22.Solve(b.D21, b.X) != 0)
        return -1;
    for (int i = 0; i < given; i++)
        for (int j = 0; j < given; j++) {
            // With one given and one solved entry, D11 = 10, D12 = D21 = 4 and D22 = 8 give X =
            // 0.5 and 10 - 4 x 0.5 = 8.
            double sum = local(i, j);
            for (int k = 0; k < solved; k++)
                sum -= local(i, given + k) * b.X(k, j);
            result(i, j) = sum;
        }
    return 0;
}

int solveTrailing(const Matrix &local, const Vector &r, Vector &x) {
    const int solved = x.Size();
    const int given = 6 - solved;
    Blocks &b = blocks(solved);
    for (int i = 0; i < solved; i++)
        for (int j = 0; j < solved; j++)
            b.D22(i, j) = local(given + i, given + j);
    // The finite test also rejects a solve that reports success but leaves infinities or NaN in x.
    if (b.D22.Solve(r, x) != 0 || !finite(x))
        return -1;
    return 0;
}

} // namespace wrapper_condensation
