// Frames, quads and shells on elastic materials and linear geometry promise
// constant matrices: a linear time history of such a model assembles its
// effective stiffness once. Each test runs the model beside the same model
// whose parameter stamp is moved before every step (so that it is assembled
// at every step, as any other model is): the displacements must agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "StaticRun.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/Linear.h"
#include "analysis/Newmark.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/SP_Constraint.h"
#include "element/continuum/ConstantPressureVolumeQuad.h"
#include "element/continuum/FourNodeQuad.h"
#include "element/continuum/NineNodeMixedQuad.h"
#include "element/continuum/ShellMITC4.h"
#include "element/frame/ElasticBeam3d.h"
#include "element/geometry/LinearCrdTransf3d.h"
#include "element/geometry/PDeltaCrdTransf3d.h"
#include "equations/LinearSOE.h"
#include "equations/UmfpackGenLinSOE.h"
#include "equations/UmfpackGenLinSolver.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/ElasticIsotropicPlaneStrain2D.h"
#include "material/section/ElasticMembranePlateSection.h"

namespace {

void fixAll(Domain &domain, int node, int dofs, int &spTag) {
    for (int dof = 0; dof < dofs; dof++)
        domain.addSP_Constraint(new SP_Constraint(spTag++, node, dof, 0.0, true));
}

// A load on one node growing with time, in one direction.
void addGrowingLoad(Domain &domain, int node, int dofs, int dof, double value) {
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries(1.0));
    domain.addLoadPattern(pattern);
    Vector load(dofs);
    load(dof) = value;
    domain.addNodalLoad(new NodalLoad(1, node, load), 1);
}

// A one-bay, one-storey space frame, 4 by 3 by 3, of elastic members with
// mass, fixed at its feet and pushed sideways at one top corner. Columns
// run along z; beams along x and y.
void buildFrame(Domain &domain, bool pDelta) {
    const double xs[2] = {0.0, 4.0}, ys[2] = {0.0, 3.0};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            domain.addNode(new Node(1 + i + 2 * j, 6, xs[i], ys[j], 0.0));
            domain.addNode(new Node(5 + i + 2 * j, 6, xs[i], ys[j], 3.0));
        }
    Vector zero(3), alongX(3), alongZ(3);
    alongX(0) = 1.0;
    alongZ(2) = 1.0;
    std::unique_ptr<CrdTransf3d> column, beam;
    if (pDelta) {
        column.reset(new PDeltaCrdTransf3d(1, alongX, zero, zero));
        beam.reset(new PDeltaCrdTransf3d(2, alongZ, zero, zero));
    } else {
        column.reset(new LinearCrdTransf3d(1, alongX, zero, zero));
        beam.reset(new LinearCrdTransf3d(2, alongZ, zero, zero));
    }
    int tag = 1;
    auto member = [&](int a, int b, CrdTransf3d &t) {
        domain.addElement(
            new ElasticBeam3d(tag++, 0.04, 3.0e7, 1.2e7, 2.0e-4, 1.3e-4, 1.3e-4, a, b, t, 0.1, 0));
    };
    for (int k = 1; k <= 4; k++)
        member(k, k + 4, *column);
    member(5, 6, *beam);
    member(7, 8, *beam);
    member(5, 7, *beam);
    member(6, 8, *beam);
    int spTag = 1;
    for (int k = 1; k <= 4; k++)
        fixAll(domain, k, 6, spTag);
    addGrowingLoad(domain, 8, 6, 0, 50.0);
}

// A space frame of 4 x 4 bays of 5 m and five storeys of 3.5 m, of
// elastic members, with storey masses at every node above the ground,
// shaken along x by loads on all of them: by its symmetry half of its dofs
// stay at rest, and the rows of those that the solution leaves near zero
// are the ones whose componentwise backward error a substitution leaves
// far above a few roundings.
void buildSymmetricFrame(Domain &domain) {
    const int bays = 4, storeys = 5;
    auto tag = [bays](int i, int j, int k) { return 1 + i + (bays + 1) * (j + (bays + 1) * k); };
    for (int k = 0; k <= storeys; k++)
        for (int j = 0; j <= bays; j++)
            for (int i = 0; i <= bays; i++)
                domain.addNode(new Node(tag(i, j, k), 6, 5.0 * i, 5.0 * j, 3.5 * k));
    Vector zero(3), alongX(3), alongZ(3);
    alongX(0) = 1.0;
    alongZ(2) = 1.0;
    LinearCrdTransf3d column(1, alongX, zero, zero), beam(2, alongZ, zero, zero);
    int element = 1;
    auto member = [&](int a, int b, CrdTransf3d &t, double A, double Iz, double Iy, double J) {
        domain.addElement(
            new ElasticBeam3d(element++, A, 3.0e7, 1.25e7, J, Iy, Iz, a, b, t, 0.0, 0));
    };
    Matrix mass(6, 6);
    for (int d = 0; d < 3; d++)
        mass(d, d) = 20.0;
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries(1.0));
    domain.addLoadPattern(pattern);
    Vector load(6);
    load(0) = 5.0;
    int loadTag = 1;
    for (int k = 1; k <= storeys; k++)
        for (int j = 0; j <= bays; j++)
            for (int i = 0; i <= bays; i++) {
                const int here = tag(i, j, k);
                member(tag(i, j, k - 1), here, column, 0.25, 5.2e-3, 5.2e-3, 8.8e-3);
                if (i < bays)
                    member(here, tag(i + 1, j, k), beam, 0.18, 1.35e-3, 5.4e-3, 3.7e-3);
                if (j < bays)
                    member(here, tag(i, j + 1, k), beam, 0.18, 1.35e-3, 5.4e-3, 3.7e-3);
                domain.getNode(here)->setMass(mass);
                domain.addNodalLoad(new NodalLoad(loadTag++, here, load), 1);
            }
    int spTag = 1;
    for (int j = 0; j <= bays; j++)
        for (int i = 0; i <= bays; i++)
            fixAll(domain, tag(i, j, 0), 6, spTag);
}

// A plane-strain patch of 2 x 2 quads, 1 by 1, fixed along x = 0 and
// pulled up at a far corner.
void buildQuadPatch(Domain &domain) {
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
            domain.addNode(new Node(1 + i + 3 * j, 2, 0.5 * i, 0.5 * j));
    ElasticIsotropicPlaneStrain2D material(1, 1000.0, 0.25, 0.0);
    int tag = 1;
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            int a = 1 + i + 3 * j;
            domain.addElement(new FourNodeQuad(tag++, a, a + 1, a + 4, a + 3, material,
                                               "PlaneStrain", 1.0, 0.0, 2.0));
        }
    int spTag = 1;
    for (int j = 0; j < 3; j++)
        fixAll(domain, 1 + 3 * j, 2, spTag);
    addGrowingLoad(domain, 9, 2, 1, 10.0);
}

// The same patch of mixed quads: four of constant pressure and volume, or
// one of nine nodes over the same nine nodes.
void buildMixedQuadPatch(Domain &domain, bool nineNodes) {
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
            domain.addNode(new Node(1 + i + 3 * j, 2, 0.5 * i, 0.5 * j));
    ElasticIsotropicMaterial material(1, 1000.0, 0.25, 2.0);
    if (nineNodes) {
        domain.addElement(new NineNodeMixedQuad(1, 1, 3, 9, 7, 2, 6, 8, 4, 5, material));
    } else {
        int tag = 1;
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                int a = 1 + i + 3 * j;
                domain.addElement(
                    new ConstantPressureVolumeQuad(tag++, a, a + 1, a + 4, a + 3, material));
            }
    }
    int spTag = 1;
    for (int j = 0; j < 3; j++)
        fixAll(domain, 1 + 3 * j, 2, spTag);
    addGrowingLoad(domain, 9, 2, 1, 10.0);
}

// A plate of 2 x 2 shells, 2 by 2 and 0.1 thick, clamped along x = 0 and
// pushed out of its plane at a far corner.
void buildShell(Domain &domain) {
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
            domain.addNode(new Node(1 + i + 3 * j, 6, 1.0 * i, 1.0 * j, 0.0));
    ElasticMembranePlateSection section(1, 1000.0, 0.3, 0.1, 1.0);
    int tag = 1;
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            int a = 1 + i + 3 * j;
            domain.addElement(new ShellMITC4(tag++, a, a + 1, a + 4, a + 3, section));
        }
    int spTag = 1;
    for (int j = 0; j < 3; j++)
        fixAll(domain, 1 + 3 * j, 6, spTag);
    addGrowingLoad(domain, 9, 6, 2, 0.01);
}

std::vector<double> displacements(Domain &domain) {
    std::vector<double> all;
    NodeIter &nodes = domain.getNodes();
    Node *n;
    while ((n = nodes()) != nullptr)
        for (int i = 0; i < n->getDisp().Size(); i++)
            all.push_back(n->getDisp()(i));
    return all;
}

using Builder = std::function<void(Domain &)>;

// A linear Newmark analysis (average acceleration, with Rayleigh damping
// on mass and current stiffness) of a model.
struct LinearHistory {
    explicit LinearHistory(const Builder &build, LinearSOE *theSystem = nullptr) {
        build(domain);
        system = theSystem != nullptr ? theSystem : makeLinearSystem("BandGeneral");
        analysis = new DirectIntegrationAnalysis(
            domain, *new PlainHandler, *new DOF_Numberer(*new RCM(true)), *new AnalysisModel,
            *new Linear, *system, *new Newmark(0.5, 0.25, 0.05, 0.001, 0.0, 0.0));
    }
    ~LinearHistory() {
        analysis->clearAll();
        delete analysis;
        domain.clearAll();
    }
    LinearHistory(const LinearHistory &) = delete;
    LinearHistory &operator=(const LinearHistory &) = delete;

    Domain domain;
    LinearSOE *system;
    DirectIntegrationAnalysis *analysis;
};

// 100 steps of both runs; the largest difference of a displacement and the
// largest displacement of the reassembled run.
void runBoth(LinearHistory &kept, LinearHistory &assembled, double dt, double &difference,
             double &largest) {
    difference = 0.0;
    largest = 0.0;
    for (int k = 0; k < 100; k++) {
        ASSERT_EQ(kept.analysis->analyze(1, dt), 0) << "step " << k;
        assembled.domain.parameterChange();
        ASSERT_EQ(assembled.analysis->analyze(1, dt), 0) << "step " << k;
        std::vector<double> a = displacements(kept.domain), b = displacements(assembled.domain);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); i++) {
            difference = std::max(difference, std::fabs(a[i] - b[i]));
            largest = std::max(largest, std::fabs(b[i]));
        }
    }
}

TEST(KeptTangentElements, ElasticFramesQuadsAndShellsAssembleOnce) {
    struct Case {
        const char *name;
        Builder build;
    };
    const std::vector<Case> cases = {
        {"elastic space frame, linear transformation", [](Domain &d) { buildFrame(d, false); }},
        {"plane-strain quad patch", buildQuadPatch},
        {"quads of constant pressure and volume", [](Domain &d) { buildMixedQuadPatch(d, false); }},
        {"nine-node mixed quad", [](Domain &d) { buildMixedQuadPatch(d, true); }},
        {"elastic membrane-plate shells", buildShell},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LinearHistory kept(c.build);
        LinearHistory assembled(c.build);
        double difference, largest;
        runBoth(kept, assembled, 0.01, difference, largest);
        EXPECT_EQ(kept.system->getAssemblyCount(), 1);
        EXPECT_EQ(assembled.system->getAssemblyCount(), 100);
        // The model has moved: the comparison is of a real response.
        EXPECT_GT(largest, 1e-6);
        EXPECT_LE(difference, 1e-12 * largest);
    }
}

// UMFPACK's solutions of the symmetric frame's steps are those of the
// symmetric package to round-off, step after step, although after its
// first solve it takes nearly all of them from one substitution: the
// refinement of that first solve moved the solution only at round-off, so
// that a componentwise backward error no larger is no reason to refine.
TEST(KeptTangentElements, UmfpackFollowsTheSymmetricPackageThroughAFramesSteps) {
    auto *solver = new UmfpackGenLinSolver();
    LinearHistory general(buildSymmetricFrame, new UmfpackGenLinSOE(*solver));
    LinearHistory symmetric(buildSymmetricFrame, makeLinearSystem("SparseSPD"));
    const int steps = 200;
    double largest = 0.0;
    long long firstStep = 0;
    for (int k = 0; k < steps; k++) {
        ASSERT_EQ(general.analysis->analyze(1, 0.01), 0) << "step " << k;
        ASSERT_EQ(symmetric.analysis->analyze(1, 0.01), 0) << "step " << k;
        if (k == 0)
            firstStep = solver->getSubstitutionCount();
        std::vector<double> a = displacements(general.domain), b = displacements(symmetric.domain);
        ASSERT_EQ(a.size(), b.size());
        double stepLargest = 0.0, difference = 0.0;
        for (std::size_t i = 0; i < a.size(); i++) {
            difference = std::max(difference, std::fabs(a[i] - b[i]));
            stepLargest = std::max(stepLargest, std::fabs(b[i]));
        }
        EXPECT_LE(difference, 1e-12 * stepLargest) << "step " << k;
        largest = std::max(largest, stepLargest);
    }
    EXPECT_GT(largest, 1e-4);
    EXPECT_GT(firstStep, 2); // the first step refined (and estimated the condition)
    // Refining wherever the backward error asks would take a second
    // substitution in 125 of the later steps; a new largest backward error
    // is refined (and shown harmless) again.
    EXPECT_LE(solver->getSubstitutionCount() - firstStep, steps - 1 + 5);
}

TEST(KeptTangentElements, APDeltaFrameIsAssembledAtEveryStep) {
    LinearHistory pDelta([](Domain &d) { buildFrame(d, true); });
    for (int k = 0; k < 100; k++)
        ASSERT_EQ(pDelta.analysis->analyze(1, 0.01), 0) << "step " << k;
    EXPECT_EQ(pDelta.system->getAssemblyCount(), 100);
}

} // namespace
