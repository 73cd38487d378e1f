// Dense kernels at the sizes elements and small systems use: 6 and 12 (beam
// columns), 24 (bricks and shells), 200 (a small full system).

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/Matrix.h"
#include "core/Vector.h"

namespace {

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
}

} // namespace

BENCHMARK(MatrixTimesVector)->Arg(6)->Arg(12)->Arg(24)->Arg(200);
BENCHMARK(AddMatrixVector)->Arg(6)->Arg(12)->Arg(24)->Arg(200);
BENCHMARK(Solve)->Arg(6)->Arg(12)->Arg(24)->Arg(200);

BENCHMARK_MAIN();
