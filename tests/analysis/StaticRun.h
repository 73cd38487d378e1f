/*
 * Wires one complete static analysis for a test and tears it down again. A system word picks the
 * equation system, a maker function builds the algorithm around the convergence test, and
 * StaticRun joins these to the caller's integrator and handler in one StaticAnalysis. The raw
 * pointers stay readable so that a test can query the pieces, but only while the run is alive. The
 * Domain is only borrowed.
 */
#ifndef TARVELIN_TESTS_ANALYSIS_STATICRUN_H
#define TARVELIN_TESTS_ANALYSIS_STATICRUN_H

// A static analysis built as the analysis commands build one, with the
// system, algorithm, integrator and constraint handler of a test's choice
// (the plain handler by default): the analysis deletes its pieces in
// clearAll, the convergence test stays the run's.

#include <functional>
#include <string>

#include "analysis/AnalysisModel.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "analysis/StaticIntegrator.h"
#include "equations/BandGenLinLapackSolver.h"
#include "equations/BandGenLinSOE.h"
#include "equations/BandSPDLinLapackSolver.h"
#include "equations/BandSPDLinSOE.h"
#include "equations/FullGenLinLapackSolver.h"
#include "equations/FullGenLinSOE.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"
#include "equations/SparseGenColLinSOE.h"
#include "equations/SuperLU.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"
#include "equations/UmfpackGenLinSOE.h"
#include "equations/UmfpackGenLinSolver.h"

// The system that the `system` command builds for the word.
inline LinearSOE *makeLinearSystem(const std::string &word) {
    if (word == "ProfileSPD")
        return new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12));
    if (word == "BandSPD")
        return new BandSPDLinSOE(*new BandSPDLinLapackSolver);
    if (word == "BandGeneral")
        return new BandGenLinSOE(*new BandGenLinLapackSolver);
    if (word == "SparseGeneral")
        return new SparseGenColLinSOE(*new SuperLU(0, 0.0, 6, 6));
    if (word == "UmfPack")
        return new UmfpackGenLinSOE(*new UmfpackGenLinSolver);
    if (word == "SparseSPD")
        return new SymSparseLinSOE(*new SymSparseLinSolver, 1);
    // A word that matches none of the above, a misspelt one included, ends here without an error,
    // so a test can pass on the full system by accident.
    return new FullGenLinSOE(*new FullGenLinLapackSolver);
}

using AlgorithmMaker = std::function<EquiSolnAlgo *(ConvergenceTest &)>;

inline EquiSolnAlgo *newtonAlgorithm(ConvergenceTest &test) {
    return new NewtonRaphson(test);
}

struct StaticRun {
    // Default arguments are evaluated anew at each call, so two runs never share a test or a
    // handler. Pass the integrator, test and handler from the heap, and do not reuse them in
    // another run.
    StaticRun(Domain &domain, StaticIntegrator *theIntegrator, const std::string &system,
              const AlgorithmMaker &makeAlgorithm = newtonAlgorithm,
              ConvergenceTest *theTest = new CTestNormDispIncr(1.0e-12, 50, 0),
              ConstraintHandler *handler = new PlainHandler)
        : test(theTest), integrator(theIntegrator) {
        // The algorithm keeps to the run's own test, so test has to be set before this line.
        algorithm = makeAlgorithm(*test);
        soe = makeLinearSystem(system);
        analysis = new StaticAnalysis(domain, *handler, *new DOF_Numberer(*new RCM(true)),
                                      *new AnalysisModel, *algorithm, *soe, *integrator);
    }
    // The algorithm was built on a reference to test, so the analysis and its pieces go first and
    // the test last.
    ~StaticRun() {
        analysis->clearAll();
        delete analysis;
        delete test;
    }
    // A copy would hold the same pointers, and both destructors would delete them.
    StaticRun(const StaticRun &) = delete;
    StaticRun &operator=(const StaticRun &) = delete;

    ConvergenceTest *test;
    StaticIntegrator *integrator;
    EquiSolnAlgo *algorithm;
    LinearSOE *soe;
    StaticAnalysis *analysis;
};

#endif
