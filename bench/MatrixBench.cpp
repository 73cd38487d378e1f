// Dense kernels at the sizes elements and small systems use: 6 and 12 (beam
// columns), 24 (bricks and shells), 200 (a small full system). Each reports,
// as the counter "xBLAS", its time over that of the plain BLAS or LAPACK
// call doing the same work (DGEMV, DGESV), timed in the same run. Google
// Benchmark's own options apply; --help lists them and runs nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>

#include <chrono>
#include <cmath>
#include <vector>

#include "core/Matrix.h"
#include "core/Vector.h"

extern "C" {
void dgemv_(const char *trans, const int *m, const int *n, const double *alpha, const double *a,
            const int *lda, const double *x, const int *incx, const double *beta, double *y,
            const int *incy, std::size_t);
void dgesv_(const int *n, const int *nrhs, double *a, const int *lda, int *ipiv, double *b,
            const int *ldb, int *info);
}

namespace {

// Seconds per call of work, the fastest of a few batches.
template <class Work> double perCall(Work work) {
    double best = 1e300;
    for (int batch = 0; batch < 5; batch++) {
        const int calls = 200;
        auto start = std::chrono::steady_clock::now();
        for (int c = 0; c < calls; c++)
            work();
        double time =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, time / calls);
    }
    return best;
}

// y = alpha M v + beta y by DGEMV, the yardstick of the products.
double blasProduct(const Matrix &M, const Vector &v, double beta) {
    int n = M.noRows();
    std::vector<double> a(static_cast<std::size_t>(n) * n), x(n), y(n, 0.0);
    for (int j = 0; j < n; j++) {
        x[j] = v(j);
        for (int i = 0; i < n; i++)
            a[i + static_cast<std::size_t>(j) * n] = M(i, j);
    }
    const double alpha = 1.0;
    const int one = 1;
    return perCall([&] {
        dgemv_("N", &n, &n, &alpha, a.data(), &n, x.data(), &one, &beta, y.data(), &one, 1);
        benchmark::DoNotOptimize(y[0]);
    });
}

// DGESV of a fresh copy, the yardstick of Solve.
double lapackSolve(const Matrix &M, const Vector &b) {
    int n = M.noRows();
    std::vector<double> a0(static_cast<std::size_t>(n) * n), a(a0.size()), x(n);
    std::vector<int> pivots(n);
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            a0[i + static_cast<std::size_t>(j) * n] = M(i, j);
    const int one = 1;
    return perCall([&] {
        a = a0;
        for (int i = 0; i < n; i++)
            x[i] = b(i);
        int info = 0;
        dgesv_(&n, &one, a.data(), &n, pivots.data(), x.data(), &n, &info);
        benchmark::DoNotOptimize(x[0]);
    });
}

Matrix sampleMatrix(int n) {
    Matrix m(n, n);
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            m(i, j) = std::sin(1.0 + i + 3.7 * j) + (i == j ? 4.0 : 0.0);
    return m;
}

Vector sampleVector(int n) {
    Vector v(n);
    for (int i = 0; i < n; i++)
        v(i) = std::cos(0.3 + 0.9 * i);
    return v;
}

void MatrixTimesVector(benchmark::State &state) {
    const int n = int(state.range(0));
    const Matrix M = sampleMatrix(n);
    const Vector v = sampleVector(n);
    for (auto _ : state) {
        Vector y = M * v;
        benchmark::DoNotOptimize(y(0));
    }
    double ours = perCall([&] {
        Vector y = M * v;
        benchmark::DoNotOptimize(y(0));
    });
    state.counters["xBLAS"] = ours / blasProduct(M, v, 0.0);
}

void AddMatrixVector(benchmark::State &state) {
    const int n = int(state.range(0));
    const Matrix M = sampleMatrix(n);
    const Vector v = sampleVector(n);
    Vector y(n);
    for (auto _ : state) {
        y.addMatrixVector(1.0, M, v, -0.5);
        benchmark::ClobberMemory();
    }
    double ours = perCall([&] {
        y.addMatrixVector(1.0, M, v, -0.5);
        benchmark::ClobberMemory();
    });
    state.counters["xBLAS"] = ours / blasProduct(M, v, -0.5);
}

void Solve(benchmark::State &state) {
    const int n = int(state.range(0));
    const Matrix M = sampleMatrix(n);
    const Vector b = sampleVector(n);
    Vector x(n);
    M.Solve(b, x); // grows the shared work areas once, outside the timing
    for (auto _ : state) {
        M.Solve(b, x);
        benchmark::ClobberMemory();
    }
    double ours = perCall([&] {
        M.Solve(b, x);
        benchmark::ClobberMemory();
    });
    state.counters["xBLAS"] = ours / lapackSolve(M, b);
}

} // namespace

BENCHMARK(MatrixTimesVector)->Arg(6)->Arg(12)->Arg(24)->Arg(200);
BENCHMARK(AddMatrixVector)->Arg(6)->Arg(12)->Arg(24)->Arg(200);
BENCHMARK(Solve)->Arg(6)->Arg(12)->Arg(24)->Arg(200);

BENCHMARK_MAIN();
