// State determination of fiber sections of 10^2, 10^3 and 10^4 fibers of
// Steel01 (plane and spatial), and the building of a section fiber by fiber
// as the fiber-file reader does. The cost must grow linearly with the
// fibers: the "per fiber" counter stays flat across the sizes, and the
// "allocs" counter (heap allocations per state determination) stays 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/FiberSection2d.h"
#include "material/section/FiberSection3d.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/section/UniaxialFiber3d.h"
#include "material/uniaxial/Steel01.h"

namespace {
std::atomic<long> allocations{0};
} // namespace

// Every allocation of the process is counted, so that a benchmark can say
// how many its timed calls made. The replacements pair malloc with free,
// which the compiler cannot see through its inlined uses.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void *operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}

namespace {

Steel01 &steel() {
    static Steel01 material(1, 60.0, 29000.0, 0.02, 0.0, 1.0, 0.0, 1.0);
    return material;
}

// n fibers over a 10 x 20 rectangle: strips in depth for the plane
// section, a square grid for the spatial one.
std::unique_ptr<FiberSection2d> planeSection(int n) {
    std::unique_ptr<FiberSection2d> section(new FiberSection2d(1, 0, nullptr));
    double dy = 20.0 / n;
    for (int i = 0; i < n; i++) {
        UniaxialFiber2d fiber(i, steel(), 10.0 * dy, -10.0 + (i + 0.5) * dy);
        section->addFiber(fiber);
    }
    return section;
}

std::unique_ptr<FiberSection3d> spatialSection(int n) {
    std::unique_ptr<FiberSection3d> section(new FiberSection3d(1, 0, nullptr));
    int side = 1;
    while (side * side < n)
        side++;
    Vector position(2);
    for (int i = 0; i < n; i++) {
        position(0) = -10.0 + ((i % side) + 0.5) * 20.0 / side;
        position(1) = -5.0 + ((i / side) + 0.5) * 10.0 / side;
        UniaxialFiber3d fiber(i, steel(), 200.0 / n, position);
        section->addFiber(fiber);
    }
    return section;
}

// Trials that cycle through and past yield, each from the committed state.
template <class Section> void drive(benchmark::State &state, Section &section, Vector &e) {
    const double curvatures[] = {0.0001, 0.0004, -0.0003, 0.0002};
    int k = 0;
    long before = allocations.load();
    for (auto _ : state) {
        e(1) = curvatures[k++ & 3];
        section.setTrialSectionDeformation(e);
        benchmark::DoNotOptimize(section.getStressResultant()(1));
        benchmark::DoNotOptimize(section.getSectionTangent()(1, 1));
    }
    long made = allocations.load() - before;
    state.counters["per fiber"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.counters["allocs"] =
        state.iterations() > 0 ? double(made) / double(state.iterations()) : 0.0;
}

void PlaneStateDetermination(benchmark::State &state) {
    auto section = planeSection(int(state.range(0)));
    Vector e(2);
    drive(state, *section, e);
}

void SpatialStateDetermination(benchmark::State &state) {
    auto section = spatialSection(int(state.range(0)));
    Vector e(3);
    e(2) = 0.0001;
    drive(state, *section, e);
}

// Building a section of n fibers one at a time: linear in n.
void BuildFiberByFiber(benchmark::State &state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        auto section = planeSection(n);
        benchmark::DoNotOptimize(section->getNumFibers());
    }
    state.counters["per fiber"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(PlaneStateDetermination)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(SpatialStateDetermination)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BuildFiberByFiber)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
