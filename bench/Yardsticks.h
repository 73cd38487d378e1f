#ifndef TARVELIN_BENCH_YARDSTICKS_H
#define TARVELIN_BENCH_YARDSTICKS_H

// What the benchmarks measure the systems against: the matrix an analysis
// assembles, collected from its elements, and LAPACK's band Cholesky of it
// on the band of the analysis's numbering, timed in the same run; and the
// memory of a piece of work, run in a child process of its own so that its
// peak is its own.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "analysis/AnalysisModel.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/Matrix.h"

extern "C" {
void dpbtrf_(const char *uplo, const int *n, const int *kd, double *ab, const int *ldab, int *info,
             std::size_t uploLength);
void dpbtrs_(const char *uplo, const int *n, const int *kd, const int *nrhs, const double *ab,
             const int *ldab, double *b, const int *ldb, int *info, std::size_t uploLength);
}

namespace yardstick {

inline double seconds(const std::function<void()> &work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The bytes the allocator has handed out and not taken back.
inline double heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// Runs work in a child process, which hands its result back through a pipe;
// returns the child's peak resident bytes (its own and those of the
// programs it ran), or a negative value when it failed. The child starts as
// a copy of this process, whose resident pages count in its peak: call this
// while the process is still small.
template <class Result>
double peakMemoryOfChild(const std::function<bool(Result &)> &work, Result &result) {
    int channel[2];
    if (pipe(channel) != 0)
        return -1.0;
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return -1.0;
    if (pid == 0) {
        close(channel[0]);
        Result mine = result;
        bool ok = work(mine);
        ok = ok && write(channel[1], &mine, sizeof(mine)) == ssize_t(sizeof(mine));
        std::fflush(nullptr);
        _exit(ok ? 0 : 1);
    }
    close(channel[1]);
    Result theirs = result;
    bool received = read(channel[0], &theirs, sizeof(theirs)) == ssize_t(sizeof(theirs));
    close(channel[0]);
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !received)
        return -1.0;
    result = theirs;
    return 1024.0 * double(usage.ru_maxrss);
}

// The assembled matrix in the analysis's numbering.
struct AssembledMatrix {
    int n = 0;
    std::map<long long, double> upper; // key row * n + column, row <= column
    std::vector<double> rhs;
    std::vector<int> column, row; // compressed upper triangle by columns
    std::vector<double> value;

    void compress() {
        column.assign(n + 1, 0);
        row.clear();
        value.clear();
        for (const auto &[key, v] : upper) {
            int c = int(key % n);
            column[c + 1]++;
        }
        for (int c = 0; c < n; c++)
            column[c + 1] += column[c];
        row.assign(upper.size(), 0);
        value.assign(upper.size(), 0.0);
        std::vector<int> next(column.begin(), column.end() - 1);
        // map order is row-major: rows increase within each column.
        for (const auto &[key, v] : upper) {
            int r = int(key / n), c = int(key % n);
            row[next[c]] = r;
            value[next[c]++] = v;
        }
        std::map<long long, double>().swap(upper);
    }

    int halfBand() const {
        int band = 0;
        for (int c = 0; c < n; c++)
            for (int p = column[c]; p < column[c + 1]; p++)
                band = std::max(band, c - row[p]);
        return band;
    }
};

// The tangent of every element through the integrator, and the unbalance
// the system was given.
inline void collectMatrix(AnalysisModel &model, Integrator &integrator, int n,
                          AssembledMatrix &out) {
    out.n = n;
    FE_EleIter &elements = model.getFEs();
    FE_Element *fe;
    while ((fe = elements()) != nullptr) {
        const Matrix &k = fe->getTangent(&integrator);
        const ID &id = fe->getID();
        for (int a = 0; a < id.Size(); a++)
            for (int b = 0; b < id.Size(); b++) {
                int r = id(a), c = id(b);
                if (r < 0 || c < 0 || r > c)
                    continue;
                out.upper[(long long)r * n + c] += k(a, b);
            }
    }
}

// LAPACK's band Cholesky on the band of the analysis's numbering; seconds
// of factorisation and solve, or a negative value when it does not fit.
inline double runBandCholesky(const AssembledMatrix &a, double maxBytes) {
    int kd = a.halfBand();
    int ldab = kd + 1;
    double bytes = 8.0 * ldab * double(a.n);
    if (bytes > maxBytes)
        return -1.0;
    std::vector<double> ab(static_cast<std::size_t>(ldab) * a.n, 0.0);
    for (int c = 0; c < a.n; c++)
        for (int p = a.column[c]; p < a.column[c + 1]; p++)
            ab[static_cast<std::size_t>(c) * ldab + kd + a.row[p] - c] = a.value[p];
    std::vector<double> x(a.rhs);
    int info = 0, one = 1;
    double time = seconds([&] {
        dpbtrf_("U", &a.n, &kd, ab.data(), &ldab, &info, 1);
        if (info == 0)
            dpbtrs_("U", &a.n, &kd, &one, ab.data(), &ldab, x.data(), &a.n, &info, 1);
    });
    return info == 0 ? time : -2.0;
}

} // namespace yardstick

#endif
