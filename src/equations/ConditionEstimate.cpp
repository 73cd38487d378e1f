#include "equations/ConditionEstimate.h"

#include <algorithm>
#include <new>

extern "C" void dlacn2_(const int *n, double *v, double *x, int *isgn, double *est, int *kase,
                        int *isave);

bool ConditionEstimate::prepare(int n, const std::function<double(int)> &diagonal) {
    prepared = false;
    try {
        scale.assign(static_cast<std::size_t>(std::max(n, 0)), 1.0);
        columnSum.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
        work.assign(2 * static_cast<std::size_t>(std::max(n, 0)), 0.0);
        signs.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
        diagonalValue.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
    } catch (const std::bad_alloc &) {
        diagonalValue.clear();
        return false;
    }
    dominant = -1;
    for (int i = 0; i < n; i++) {
        diagonalValue[i] = diagonal(i);
        double d = std::fabs(diagonalValue[i]);
        if (d > 0.0 && std::isfinite(d))
            scale[i] = 1.0 / std::sqrt(d);
    }
    prepared = true;
    return true;
}

double ConditionEstimate::reciprocal(int n, const std::function<bool(double *, bool)> &solve) {
    if (!prepared || n <= 0)
        return 1.0;
    double norm = 0.0;
    for (int j = 0; j < n; j++)
        norm = std::max(norm, columnSum[j]);
    if (!(norm > 0.0))
        return 0.0;

    double *v = work.data();
    double *x = v + n;
    double inverseNorm = 0.0;
    int kase = 0;
    int isave[3] = {0, 0, 0};
    // The iteration ends in at most five rounds; the bound guards against a
    // library that would not.
    for (int round = 0; round < 20; round++) {
        dlacn2_(&n, v, x, signs.data(), &inverseNorm, &kase, isave);
        if (kase == 0)
            break;
        // (S A S)^-1 x = S^-1 A^-1 S^-1 x, and the same with the transpose.
        for (int i = 0; i < n; i++)
            x[i] /= scale[i];
        if (!solve(x, kase == 2))
            return 0.0;
        for (int i = 0; i < n; i++)
            x[i] /= scale[i];
    }
    // On its last return the iteration leaves in v the product that gave
    // the estimate.
    double largest = 0.0;
    for (int i = 0; i < n; i++) {
        if (std::fabs(v[i]) > largest) {
            largest = std::fabs(v[i]);
            dominant = i;
        }
    }
    return inverseNorm > 0.0 ? 1.0 / (norm * inverseNorm) : 0.0;
}
