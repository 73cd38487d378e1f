// The state determination of the nonlinear frame elements allocates
// nothing: after a first call has sized what it keeps, update, the tangent
// and the resisting force of a force-based and a displacement-based
// element, in plane and space, under a changing trial displacement and a
// member load, make no allocation at all. Every allocation of this test
// program is counted for that.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CantileverSupport.h"
#include "TestSections.h"
#include "domain/Beam2dUniformLoad.h"
#include "element/frame/DispBeamColumn2d.h"
#include "element/frame/DispBeamColumn3d.h"
#include "element/frame/ForceBeamColumn2d.h"
#include "element/frame/ForceBeamColumn3d.h"
#include "element/geometry/HingeRadauTwoBeamIntegration2d.h"
#include "element/geometry/LobattoBeamIntegration.h"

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

long allocationsDuring(Element &element, Node &tip, int dofs, int calls) {
    Vector u(dofs);
    long before = allocations.load();
    for (int k = 1; k <= calls; k++) {
        u(1) = 0.8 * k; // past first yield at about 12
        u(dofs - 1) = 1e-5 * k;
        tip.setTrialDisp(u);
        element.update();
        element.getTangentStiff();
        element.getResistingForce();
    }
    return allocations.load() - before;
}

} // namespace

TEST(StateDetermination, AllocatesNothingPerCall) {
    using namespace cantilever;
    FiberRectangle plane(1, 6.0, 12.0, 20, E, 50.0);
    FiberRectangle space(1, 6.0, 12.0, 8, E, 50.0, true, 1.0e6);
    LobattoBeamIntegration lobatto;
    HingeRadauTwoBeamIntegration2d radauTwo(E, 72.0, 864.0, 12.0, 12.0);
    Vector none2(2), none3(3), xz(3);
    xz(2) = 1.0;
    LinearCrdTransf2d linear2d(1, none2, none2);
    LinearCrdTransf3d linear3d(1, xz, none3, none3);
    std::vector<SectionForceDeformation *> plane5(5, &plane), space5(5, &space);

    for (int kind = 0; kind < 5; kind++) {
        SCOPED_TRACE(kind);
        bool isSpace = kind >= 3;
        Model model;
        int ndf = isSpace ? 6 : 3;
        model.addNode(new Node(1, ndf, 0.0, 0.0, 0.0));
        Node *tip = new Node(2, ndf, L, 0.0, 0.0);
        model.addNode(tip);
        Element *element = nullptr;
        switch (kind) {
        case 0:
            element =
                new ForceBeamColumn2d(1, 1, 2, 5, plane5.data(), lobatto, linear2d, 0.0, 10, 1e-12);
            break;
        case 1:
            element = new ForceBeamColumn2d(1, 1, 2, 4, plane5.data(), radauTwo, linear2d, 0.0, 10,
                                            1e-12);
            break;
        case 2:
            element = new DispBeamColumn2d(1, 1, 2, 5, plane5.data(), linear2d, 0.0);
            break;
        case 3:
            element =
                new ForceBeamColumn3d(1, 1, 2, 5, space5.data(), lobatto, linear3d, 0.0, 10, 1e-12);
            break;
        default:
            element = new DispBeamColumn3d(1, 1, 2, 5, space5.data(), linear3d, 0.0);
            break;
        }
        ASSERT_TRUE(model.addElement(element));
        if (!isSpace) {
            Beam2dUniformLoad load(1, 0.1, 0.0, tags({1}));
            element->zeroLoad();
            element->addLoad(&load, 1.0);
        }
        allocationsDuring(*element, *tip, ndf, 2); // sizes what it keeps
        EXPECT_EQ(allocationsDuring(*element, *tip, ndf, 20), 0);
    }
}
