// The state determination of the tensor bricks allocates nothing: once a
// first call has filled what they keep (and the tensor library's pool of
// records), update, the tangent and the resisting force of the 8- and
// 20-node bricks and of a u-p-U brick, elastic and past yield in the
// template material, under changing trial displacements, make no
// allocation at all. Every allocation of this test program is counted.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "element/brick/BrickShapeFunctions.h"
#include "element/brick/EightNodeBrick.h"
#include "element/brick/EightNodeBrick_u_p_U.h"
#include "element/brick/TwentyNodeBrick.h"
#include "element/continuum/ContinuumModel.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/template/EPState.h"
#include "material/template/LinearScalarEvolutionLaw.h"
#include "material/template/Template3Dep.h"
#include "material/template/VonMisesPotentialSurface.h"
#include "material/template/VonMisesYieldSurface.h"

namespace {
std::atomic<long> allocations{0};
}

// The replacements pair malloc with free for every scalar form, so that no
// allocator sees a block another one made.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void *operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept {
    std::free(p);
}

namespace {

// The nodes of the unit cube in the bricks' order, with dofs a node.
void cube(ContinuumModel &model, int numNodes, int dofs) {
    for (int K = 1; K <= numNodes; K++) {
        double r, s, t;
        brick_shape::nodeNaturalCoordinates(K, r, s, t);
        model.node(K, dofs, (1 + r) / 2, (1 + s) / 2, (1 + t) / 2);
    }
}

// Allocations over state determinations, each at a new trial displacement
// (a growing stretch along z with some shear, past yield for the plastic
// material), after the same sequence once to warm up.
long allocationsDuring(Element &e, ContinuumModel &model, int numNodes, double scale) {
    auto step = [&](int k) {
        for (int K = 1; K <= numNodes; K++) {
            Node *node = model.domain.getNode(K);
            const Vector &x = node->getCoords();
            node->setTrialDisp(scale * k * (x(2) + 0.3 * x(1)), 2);
            node->setTrialDisp(scale * k * 0.2 * x(2), 0);
        }
        e.update();
        e.getTangentStiff();
        e.getResistingForce();
    };
    for (int k = 1; k <= 6; k++)
        step(k);
    const long before = allocations.load();
    for (int k = 1; k <= 6; k++)
        step(k);
    return allocations.load() - before;
}

} // namespace

TEST(BrickStateDetermination, AllocatesNothingPerCall) {
    ElasticIsotropic3D elastic(1, 1000.0, 0.25, 0.0);
    VonMisesYieldSurface ys;
    VonMisesPotentialSurface ps;
    LinearScalarEvolutionLaw law(100.0);
    const std::vector<double> radius{5.0};
    EPState state(1000.0, 1000.0, 0.25, 0.0, stresstensor(0.0), straintensor(), straintensor(),
                  straintensor(), 1, radius.data(), 0, nullptr, 1, 0, 0, 0, 0.8, 0.75, 0.025, 0.5,
                  0.5);
    Template3Dep plastic(2, &ys, &ps, &state, &law);
    for (NDMaterial *m :
         {static_cast<NDMaterial *>(&elastic), static_cast<NDMaterial *>(&plastic)}) {
        {
            ContinuumModel model;
            cube(model, 8, 3);
            auto *e = new EightNodeBrick(1, 1, 2, 3, 4, 5, 6, 7, 8, m, 0, 0, 0, 0, 0);
            model.element(e);
            EXPECT_EQ(allocationsDuring(*e, model, 8, 0.004), 0) << m->getType();
            EXPECT_TRUE(m == &elastic ||
                        e->getPointMaterial(0)->getPlasticStrainTensor().q_deviatoric() > 0.0);
        }
        {
            ContinuumModel model;
            cube(model, 20, 3);
            auto *e = new TwentyNodeBrick(1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                          17, 18, 19, 20, m, 0, 0, 0, 0, 0);
            model.element(e);
            EXPECT_EQ(allocationsDuring(*e, model, 20, 0.004), 0) << m->getType();
        }
        {
            ContinuumModel model;
            cube(model, 8, 7);
            auto *e = new EightNodeBrick_u_p_U(1, 1, 2, 3, 4, 5, 6, 7, 8, m, 0, 0, 0, 0.4, 1.0, 2.7,
                                               1.0, 1e-3, 1e-3, 1e-3, 1e7, 2.2e6, 0.0);
            model.element(e);
            EXPECT_EQ(allocationsDuring(*e, model, 8, 0.004), 0) << m->getType();
        }
    }
}
