#include "equations/ConditionEstimate.h"

#include <new>

extern "C" void dlacn2_(const int *n, double *v, double *x, int *isgn, double *est, int *kase,
                        int *isave);

double ConditionEstimate::reciprocal(int n, double norm,
                                     const std::function<bool(double *, bool)> &solve) {
    if (n <= 0)
        return 1.0;
    if (!(norm > 0.0))
        return 0.0;
    try {
        work.assign(2 * static_cast<std::size_t>(n), 0.0);
        signs.assign(static_cast<std::size_t>(n), 0);
    } catch (const std::bad_alloc &) {
        return 1.0;
    }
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
        if (!solve(x, kase == 2))
            return 0.0;
    }
    return inverseNorm > 0.0 ? 1.0 / (norm * inverseNorm) : 0.0;
}
