// A model whose elements all promise constant matrices is assembled and
// factorised once; later steps keep the system's factors and only
// substitute. Each test runs such a model beside the same model whose
// material makes no promise (assembled at every step, as any other model
// is): the two must give the same numbers bit for bit, also after anything
// that enters the matrix changed in the middle of the run.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StaticRun.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/HHT.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/Newmark.h"
#include "analysis/Newmark1.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/WilsonTheta.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/SP_Constraint.h"
#include "element/truss/Truss.h"
#include "equations/LinearSOE.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

// The elastic material without its promise.
class UnpromisedElastic : public ElasticMaterial {
public:
    UnpromisedElastic(int tag, double E) : ElasticMaterial(tag, E, 0.0), modulus(E) {}
    bool hasConstantTangent() const override { return false; }
    using ElasticMaterial::getCopy;
    UniaxialMaterial *getCopy() override { return new UnpromisedElastic(getTag(), modulus); }

private:
    double modulus;
};

// A plane truss cantilever of four panels, 1 long and 1 deep, pinned at
// x = 0, with bars of area 1 and mass 2 per length and a downward tip load
// growing with time. Bar 1 (the first bottom chord) may be of a yielding
// steel instead, which its load soon yields.
void buildCantilever(Domain &domain, bool promised, bool yieldingBar = false) {
    auto node = [](int i, int j) { return 1 + i + 5 * j; };
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 5; i++)
            domain.addNode(new Node(node(i, j), 2, double(i), double(j)));
    ElasticMaterial elastic(1, 1000.0, 0.0);
    UnpromisedElastic unpromised(1, 1000.0);
    UniaxialMaterial &material = promised ? static_cast<UniaxialMaterial &>(elastic) : unpromised;
    Steel01 steel(2, 1.0, 1000.0, 0.01, 0.0, 1.0, 0.0, 1.0);
    int tag = 1;
    auto bar = [&](int a, int b) {
        UniaxialMaterial &m = yieldingBar && tag == 1 ? steel : material;
        domain.addElement(new Truss(tag++, 2, a, b, m, 1.0, 2.0));
    };
    for (int i = 0; i < 4; i++) {
        bar(node(i, 0), node(i + 1, 0));
        bar(node(i, 1), node(i + 1, 1));
        bar(node(i + 1, 0), node(i + 1, 1));
        bar(node(i, 0), node(i + 1, 1));
    }
    int spTag = 1;
    for (int j = 0; j < 2; j++)
        for (int dof : {0, 1})
            domain.addSP_Constraint(new SP_Constraint(spTag++, node(0, j), dof, 0.0, true));
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries(200.0));
    domain.addLoadPattern(pattern);
    Vector load(2);
    load(1) = -1.0;
    domain.addNodalLoad(new NodalLoad(1, node(4, 0), load), 1);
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

using IntegratorMaker = std::function<TransientIntegrator *()>;

// A transient analysis of the cantilever with the linear algorithm.
struct TransientCantilever {
    TransientCantilever(const std::string &systemWord, bool promised,
                        const IntegratorMaker &makeIntegrator, bool yieldingBar = false) {
        buildCantilever(domain, promised, yieldingBar);
        system = makeLinearSystem(systemWord);
        analysis = new DirectIntegrationAnalysis(
            domain, *new PlainHandler, *new DOF_Numberer(*new RCM(true)), *new AnalysisModel,
            *new Linear, *system, *makeIntegrator());
    }
    ~TransientCantilever() {
        analysis->clearAll();
        delete analysis;
        domain.clearAll();
    }
    TransientCantilever(const TransientCantilever &) = delete;
    TransientCantilever &operator=(const TransientCantilever &) = delete;

    Domain domain;
    LinearSOE *system;
    DirectIntegrationAnalysis *analysis;
};

TransientIntegrator *averageAcceleration() {
    return new Newmark(0.5, 0.25);
}

// Every step of both runs gives the same displacements.
void expectSameSteps(TransientCantilever &kept, TransientCantilever &assembled, int steps,
                     double dt) {
    for (int k = 0; k < steps; k++) {
        ASSERT_EQ(kept.analysis->analyze(1, dt), 0);
        ASSERT_EQ(assembled.analysis->analyze(1, dt), 0);
        ASSERT_EQ(displacements(kept.domain), displacements(assembled.domain)) << "step " << k;
    }
}

class EverySystem : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySystem, AssemblesALinearModelOnceAndGivesTheSameNumbers) {
    TransientCantilever kept(GetParam(), true, averageAcceleration);
    TransientCantilever assembled(GetParam(), false, averageAcceleration);
    expectSameSteps(kept, assembled, 20, 0.01);
    EXPECT_EQ(kept.system->getAssemblyCount(), 1);
    EXPECT_EQ(assembled.system->getAssemblyCount(), 20);
    // The tip has moved: the comparison is of a real response.
    EXPECT_LT(displacements(kept.domain)[9], -1e-4);
}

INSTANTIATE_TEST_SUITE_P(KeptTangent, EverySystem,
                         ::testing::Values("ProfileSPD", "BandSPD", "BandGeneral", "SparseGeneral",
                                           "UmfPack", "SparseSPD", "FullGeneral"));

TEST(KeptTangent, EveryTimeSteppingIntegratorKeepsItsOwnTangent) {
    struct Case {
        const char *name;
        IntegratorMaker make;
    };
    const std::vector<Case> cases = {
        {"Newmark", [] { return new Newmark(0.5, 0.25); }},
        {"Newmark with Rayleigh damping",
         [] { return new Newmark(0.5, 0.25, 0.3, 0.002, 0.0, 0.0); }},
        {"Newmark, committed-stiffness damping",
         [] { return new Newmark(0.5, 0.25, 0.0, 0.0, 0.0, 0.004); }},
        {"Newmark acceleration form", [] { return new Newmark(0.5, 0.25, false); }},
        {"HHT", [] { return new HHT(0.9); }},
        {"Newmark1", [] { return new Newmark1(0.5, 0.25); }},
        {"WilsonTheta", [] { return new WilsonTheta(1.4); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TransientCantilever kept("ProfileSPD", true, c.make);
        TransientCantilever assembled("ProfileSPD", false, c.make);
        expectSameSteps(kept, assembled, 10, 0.01);
        EXPECT_EQ(kept.system->getAssemblyCount(), 1);
    }
}

// Whatever enters the effective stiffness, changed after five steps, is
// assembled anew once and then kept again.
TEST(KeptTangent, SeesEveryChangeOfWhatEntersTheMatrix) {
    struct Case {
        const char *name;
        std::function<void(TransientCantilever &)> change;
        double dtAfter;
    };
    const std::vector<Case> cases = {
        {"a new time step", [](TransientCantilever &) {}, 0.02},
        {"new Rayleigh factors",
         [](TransientCantilever &run) {
             run.domain.setRayleighDampingFactors(0.5, 0.004, 0.0, 0.0);
         },
         0.01},
        {"a new modulus of one bar's material",
         [](TransientCantilever &run) {
             Element *bar = run.domain.getElement(2);
             const char *words[] = {"-material", "E"};
             Information info;
             int id = bar->setParameter(words, 2, info);
             info.doubleValue = 3000.0;
             ASSERT_EQ(bar->updateParameter(id, info), 0);
         },
         0.01},
        {"a new area of one bar",
         [](TransientCantilever &run) {
             Element *bar = run.domain.getElement(3);
             const char *words[] = {"A"};
             Information info;
             int id = bar->setParameter(words, 1, info);
             info.doubleValue = 4.0;
             ASSERT_EQ(bar->updateParameter(id, info), 0);
         },
         0.01},
        {"a new nodal mass",
         [](TransientCantilever &run) {
             Matrix mass(2, 2);
             mass(0, 0) = mass(1, 1) = 50.0;
             run.domain.getNode(5)->setMass(mass);
         },
         0.01},
        {"a new support",
         [](TransientCantilever &run) {
             run.domain.addSP_Constraint(new SP_Constraint(100, 3, 1, 0.0, true));
         },
         0.01},
        {"a change of the domain that leaves the matrix as it was",
         [](TransientCantilever &run) { run.domain.domainChange(); }, 0.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TransientCantilever kept("BandSPD", true, averageAcceleration);
        TransientCantilever assembled("BandSPD", false, averageAcceleration);
        expectSameSteps(kept, assembled, 5, 0.01);
        c.change(kept);
        c.change(assembled);
        expectSameSteps(kept, assembled, 5, c.dtAfter);
        EXPECT_EQ(kept.system->getAssemblyCount(), 2);
    }
}

// A model with one element that makes no promise (a yielding bar) is
// assembled at every step.
TEST(KeptTangent, AssemblesAModelWithAYieldingBarAtEveryStep) {
    TransientCantilever yielding("SparseSPD", true, averageAcceleration, true);
    TransientCantilever reference("SparseSPD", false, averageAcceleration, true);
    expectSameSteps(yielding, reference, 15, 0.01);
    EXPECT_EQ(yielding.system->getAssemblyCount(), 15);
}

// Two integrators taking turns on one system: each time one comes back the
// matrix in the system is the other's, and it assembles its own again.
TEST(KeptTangent, AnIntegratorPutBackAssemblesItsMatrixAgain) {
    // An analysis deletes only the integrator it holds at the end (the
    // second); the first is the caller's.
    TransientIntegrator *keptFirst = new Newmark(0.5, 0.25);
    TransientIntegrator *assembledFirst = new Newmark(0.5, 0.25);
    TransientIntegrator *keptSecond = new HHT(0.8);
    TransientIntegrator *assembledSecond = new HHT(0.8);
    TransientCantilever kept("ProfileSPD", true, [&] { return keptFirst; });
    TransientCantilever assembled("ProfileSPD", false, [&] { return assembledFirst; });
    for (int turn = 0; turn < 4; turn++) {
        bool first = turn % 2 == 0;
        if (turn > 0) {
            ASSERT_EQ(kept.analysis->setIntegrator(first ? *keptFirst : *keptSecond), 0);
            ASSERT_EQ(assembled.analysis->setIntegrator(first ? *assembledFirst : *assembledSecond),
                      0);
        }
        expectSameSteps(kept, assembled, 3, 0.01);
    }
    EXPECT_EQ(kept.system->getAssemblyCount(), 4);
    delete keptFirst;
    delete assembledFirst;
}

// Static steps and Newton iterations on a linear model keep the stiffness
// too.
// A domain that deletes its objects when it goes, after the analyses
// declared after it.
struct OwningDomain : Domain {
    ~OwningDomain() override { clearAll(); }
};

TEST(KeptTangent, StaticStepsAndNewtonIterationsKeepTheStiffness) {
    for (bool newton : {false, true}) {
        SCOPED_TRACE(newton ? "Newton-Raphson" : "Linear");
        OwningDomain keptDomain, assembledDomain;
        buildCantilever(keptDomain, true);
        buildCantilever(assembledDomain, false);
        AlgorithmMaker algorithm =
            newton ? AlgorithmMaker(newtonAlgorithm)
                   : [](ConvergenceTest &) -> EquiSolnAlgo * { return new Linear; };
        StaticRun kept(keptDomain, new LoadControl(0.1, 1, 0.1, 0.1), "UmfPack", algorithm);
        StaticRun assembled(assembledDomain, new LoadControl(0.1, 1, 0.1, 0.1), "UmfPack",
                            algorithm);
        for (int k = 0; k < 4; k++) {
            ASSERT_EQ(kept.analysis->analyze(1), 0);
            ASSERT_EQ(assembled.analysis->analyze(1), 0);
            ASSERT_EQ(displacements(keptDomain), displacements(assembledDomain));
        }
        EXPECT_EQ(kept.soe->getAssemblyCount(), 1);
        EXPECT_GE(assembled.soe->getAssemblyCount(), 4);
    }
}

} // namespace
