#ifndef TARVELIN_BENCH_CHOLMODYARDSTICK_H
#define TARVELIN_BENCH_CHOLMODYARDSTICK_H

// CHOLMOD's supernodal Cholesky factorisation and solve of an assembled
// matrix, with its own ordering or a given one: the yardstick of the sparse
// systems. Only benchmarks that link CHOLMOD include this.

#include <cstring>
#include <vector>

#include <cholmod.h>

#include "Yardsticks.h"

namespace yardstick {

struct CholmodRun {
    double analyse = 0.0, factorise = 0.0, solve = 0.0;
    std::vector<double> x;
    double total() const { return analyse + factorise + solve; }
    double numeric() const { return factorise + solve; }
};

// CHOLMOD with its own ordering (perm null) or with the given one.
inline CholmodRun runCholmod(const AssembledMatrix &a, const int *perm) {
    CholmodRun run;
    cholmod_common common;
    cholmod_start(&common);
    common.supernodal = CHOLMOD_SUPERNODAL;
    if (perm != nullptr) {
        common.nmethods = 1;
        common.method[0].ordering = CHOLMOD_GIVEN;
        common.postorder = 1;
    }
    cholmod_sparse view;
    std::memset(&view, 0, sizeof(view));
    view.nrow = view.ncol = a.n;
    view.nzmax = a.value.size();
    view.p = const_cast<int *>(a.column.data());
    view.i = const_cast<int *>(a.row.data());
    view.x = const_cast<double *>(a.value.data());
    view.stype = 1;
    view.itype = CHOLMOD_INT;
    view.xtype = CHOLMOD_REAL;
    view.dtype = CHOLMOD_DOUBLE;
    view.sorted = 1;
    view.packed = 1;
    cholmod_dense *b = cholmod_zeros(a.n, 1, CHOLMOD_REAL, &common);
    std::memcpy(b->x, a.rhs.data(), sizeof(double) * a.n);

    cholmod_factor *L = nullptr;
    run.analyse = seconds([&] {
        L = perm != nullptr ? cholmod_analyze_p(&view, const_cast<int *>(perm), nullptr, 0, &common)
                            : cholmod_analyze(&view, &common);
    });
    run.factorise = seconds([&] { cholmod_factorize(&view, L, &common); });
    cholmod_dense *x = nullptr;
    run.solve = seconds([&] { x = cholmod_solve(CHOLMOD_A, L, b, &common); });
    if (x != nullptr && common.status == CHOLMOD_OK)
        run.x.assign(static_cast<double *>(x->x), static_cast<double *>(x->x) + a.n);
    cholmod_free_dense(&x, &common);
    cholmod_free_dense(&b, &common);
    cholmod_free_factor(&L, &common);
    cholmod_finish(&common);
    return run;
}

} // namespace yardstick

#endif
