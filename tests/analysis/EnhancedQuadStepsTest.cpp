// What a patch of enhanced quads commits after each static step: the state
// of the step's own displacements. The Linear algorithm forms nothing after
// its update, so what it commits is what update() determined; Newton steps
// whose test passes on the first correction are run beside it. The patch is
// four quads on the unit square with its centre moved to (0.4, 0.6), every
// boundary node prescribed with a uniform strain field, which the enhanced
// quad reproduces exactly; only the centre node is free. Each step starts
// from a uniform state, whose uniform tangent makes the first correction
// exact also in the plastic range when the prescribed values enter through
// penalties (which move the boundary with the correction, not before it).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StaticRun.h"
#include "analysis/CTestEnergyIncr.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/PenaltyConstraintHandler.h"
#include "analysis/TransformationConstraintHandler.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/Node.h"
#include "domain/PathSeries.h"
#include "domain/SP_Constraint.h"
#include "element/continuum/EnhancedQuad.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/J2Plasticity.h"
#include "material/continuum/NDMaterial.h"

namespace {

struct Solution {
    const char *name;
    AlgorithmMaker algorithm;
    std::function<ConvergenceTest *()> test;
};

// Each Newton test here passes on the first correction of a step: the
// elastic and the homogeneous plastic patch are solved by it exactly.
const Solution solutions[] = {
    {"Linear", [](ConvergenceTest &) -> EquiSolnAlgo * { return new Linear; },
     [] { return new CTestNormDispIncr(1.0e-12, 10, 0); }},
    {"Newton, NormDispIncr 1e-2", newtonAlgorithm,
     [] { return new CTestNormDispIncr(1.0e-2, 10, 0); }},
    {"Newton, EnergyIncr 1e-2", newtonAlgorithm, [] { return new CTestEnergyIncr(1.0e-2, 10, 0); }},
    {"Newton, NormDispIncr 1e-12", newtonAlgorithm,
     [] { return new CTestNormDispIncr(1.0e-12, 10, 0); }},
};

// The patch's nodes 1..9 (3 x 3) and quads on `material`; the boundary
// nodes' x and y displacements are prescribed as x ex(t) and y ey(t)
// through load patterns 1 and 2 with the series given.
std::vector<EnhancedQuad *> buildPatch(Domain &domain, NDMaterial &material, TimeSeries *exSeries,
                                       TimeSeries *eySeries) {
    auto *xPattern = new LoadPattern(1);
    xPattern->setTimeSeries(exSeries);
    domain.addLoadPattern(xPattern);
    auto *yPattern = new LoadPattern(2);
    yPattern->setTimeSeries(eySeries);
    domain.addLoadPattern(yPattern);
    int spTag = 1;
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            const int tag = 1 + i + 3 * j;
            if (i == 1 && j == 1) {
                domain.addNode(new Node(tag, 2, 0.4, 0.6));
                continue;
            }
            const double x = 0.5 * i, y = 0.5 * j;
            domain.addNode(new Node(tag, 2, x, y));
            domain.addSP_Constraint(new SP_Constraint(spTag++, tag, 0, x, false), 1);
            domain.addSP_Constraint(new SP_Constraint(spTag++, tag, 1, y, false), 2);
        }
    std::vector<EnhancedQuad *> quads;
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            const int a = 1 + i + 3 * j;
            auto *quad = new EnhancedQuad(static_cast<int>(quads.size()) + 1, a, a + 1, a + 4,
                                          a + 3, material, "PlaneStress");
            domain.addElement(quad);
            quads.push_back(quad);
        }
    return quads;
}

// Every point of every quad holds this stress and strain.
void expectPointStates(const std::vector<EnhancedQuad *> &quads, const double stress[3],
                       const double strain[3], double stressTol, double strainTol,
                       const std::string &where) {
    for (EnhancedQuad *quad : quads)
        for (int i = 0; i < 4; i++) {
            NDMaterial &m = *quad->getPointMaterial(i);
            for (int k = 0; k < 3; k++) {
                EXPECT_NEAR(m.getStress()(k), stress[k], stressTol)
                    << where << ", quad " << quad->getTag() << ", point " << i << ", stress " << k;
                EXPECT_NEAR(m.getStrain()(k), strain[k], strainTol)
                    << where << ", quad " << quad->getTag() << ", point " << i << ", strain " << k;
            }
        }
}

} // namespace

// E = 1000, v = 0.25, plane stress, stretched by ex = 1e-3 t, ey = 5e-4 t
// over two steps of t = 1: sx = E / (1 - v^2) (ex + v ey) = 1.2 t and
// sy = E / (1 - v^2) (ey + v ex) = 0.8 t.
TEST(EnhancedQuadSteps, EachStepCommitsTheStressOfItsStretch) {
    for (const Solution &solution : solutions) {
        Domain domain;
        ElasticIsotropicMaterial material(1, 1000.0, 0.25, 0.0);
        std::vector<EnhancedQuad *> quads =
            buildPatch(domain, material, new LinearSeries(1.0e-3), new LinearSeries(5.0e-4));
        {
            StaticRun run(domain, new LoadControl(1.0, 1, 1.0, 1.0), "BandGeneral",
                          solution.algorithm, solution.test(), new TransformationConstraintHandler);
            for (int step = 1; step <= 2; step++) {
                ASSERT_EQ(run.analysis->analyze(1), 0) << solution.name;
                const double stress[3] = {1.2 * step, 0.8 * step, 0.0};
                const double strain[3] = {1.0e-3 * step, 5.0e-4 * step, 0.0};
                expectPointStates(quads, stress, strain, 1e-10, 1e-15,
                                  std::string(solution.name) + ", step " + std::to_string(step));
            }
        }
        domain.clearAll();
    }
}

// J2 plasticity in plane stress: K = 2000/3 and G = 400 (E = 1000,
// v = 0.25), yield stress 1 with linear hardening H = 100. Uniaxial stress
// s past yield: s = 1 + H ep and ex = s / E + ep, so ex = 3e-3 gives
// s = (1 + H ex) / (1 + H / E) = 13/11 and the plastic strain
// ep = ex - s / E = 1/550; the lateral strain is ey = -v s / E - ep / 2.
// Unloading elastically to half that stress keeps the plastic strain:
// (ex, ey) = (ep + s / 2E, -ep / 2 - v s / 2E) carries s / 2 = 13/22. Had
// the first step committed the state it started from, the second would
// load the virgin material past yield instead (to about 1.13).
TEST(EnhancedQuadSteps, AnUnloadingStepKeepsThePlasticStrainOfTheLoadingStep) {
    const double E = 1000.0, v = 0.25;
    const double s1 = 13.0 / 11.0, ep = 1.0 / 550.0;
    const double ex1 = 3.0e-3, ey1 = -v * s1 / E - ep / 2.0;
    const double ex2 = ep + 0.5 * s1 / E, ey2 = -ep / 2.0 - v * 0.5 * s1 / E;
    for (const Solution &solution : solutions) {
        Domain domain;
        J2Plasticity j2(1, 0, 2000.0 / 3.0, 400.0, 1.0, 1.0, 0.0, 100.0, 0.0);
        // Values at t = 0, 1, 2; the last is held past t = 2.
        Vector exPath(4), eyPath(4);
        exPath(1) = ex1;
        exPath(2) = exPath(3) = ex2;
        eyPath(1) = ey1;
        eyPath(2) = eyPath(3) = ey2;
        std::vector<EnhancedQuad *> quads =
            buildPatch(domain, j2, new PathSeries(exPath), new PathSeries(eyPath));
        {
            StaticRun run(domain, new LoadControl(1.0, 1, 1.0, 1.0), "BandGeneral",
                          solution.algorithm, solution.test(),
                          new PenaltyConstraintHandler(1.0e12, 1.0e12));
            ASSERT_EQ(run.analysis->analyze(1), 0) << solution.name;
            const double loaded[3] = {s1, 0.0, 0.0}, loadedStrain[3] = {ex1, ey1, 0.0};
            expectPointStates(quads, loaded, loadedStrain, 1e-6, 1e-11,
                              std::string(solution.name) + ", loaded");
            ASSERT_EQ(run.analysis->analyze(1), 0) << solution.name;
            const double unloaded[3] = {0.5 * s1, 0.0, 0.0}, unloadedStrain[3] = {ex2, ey2, 0.0};
            expectPointStates(quads, unloaded, unloadedStrain, 1e-6, 1e-11,
                              std::string(solution.name) + ", unloaded");
        }
        domain.clearAll();
    }
}
