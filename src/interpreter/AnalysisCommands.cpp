// The commands that choose the pieces of an analysis: `analysis`, `system`,
// `numberer`, `constraints`, `algorithm`, `test` and `integrator`. Each type
// word is one entry of the command's table below, so that a new kind of
// piece is one builder and one table line. A word that is in no table gets
// the command's no-such-type warning.
//
// The pieces belong to the command layer until an analysis is built from
// them; from then on the analysis's clear-all deletes them (see
// deleteAnalyses), and the analysis's own set operations delete the piece
// they replace.

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/ArcLength.h"
#include "analysis/ArcLength1.h"
#include "analysis/BFGS.h"
#include "analysis/BisectionLineSearch.h"
#include "analysis/Broyden.h"
#include "analysis/CTestEnergyIncr.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/CTestNormUnbalance.h"
#include "analysis/CTestRelativeEnergyIncr.h"
#include "analysis/CTestRelativeNormDispIncr.h"
#include "analysis/CTestRelativeNormUnbalance.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/DisplacementControl.h"
#include "analysis/HSConstraint.h"
#include "analysis/InitialInterpolatedLineSearch.h"
#include "analysis/KrylovNewton.h"
#include "analysis/LagrangeConstraintHandler.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/MinUnbalDispNorm.h"
#include "analysis/ModifiedNewton.h"
#include "analysis/Newmark.h"
#include "analysis/NewtonLineSearch.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PenaltyConstraintHandler.h"
#include "analysis/PeriodicNewton.h"
#include "analysis/PlainHandler.h"
#include "analysis/PlainNumberer.h"
#include "analysis/RCM.h"
#include "analysis/RegulaFalsiLineSearch.h"
#include "analysis/SecantLineSearch.h"
#include "analysis/SensitivityAlgorithmInterface.h"
#include "analysis/StaticAnalysis.h"
#include "analysis/StaticIntegrator.h"
#include "analysis/TransformationConstraintHandler.h"
#include "analysis/TransientIntegrator.h"
#include "analysis/VariableTimeStepDirectIntegrationAnalysis.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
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
#include "interpreter/CommandLayer.h"
#include "interpreter/DynamicsCommands.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/builder/WordTable.h"
#include "interpreter/commands.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

// A count read the lenient way of the algorithm options: the leading
// decimal digits of the word, 0 when there are none.
int lenientInt(const char *word) {
    errno = 0;
    long value = std::strtol(word, nullptr, 10);
    if (errno == ERANGE || value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// ---------------------------------------------------------------------------
// analysis

// The two-part warnings an analysis kind writes for each piece it fills in.
struct DefaultWarnings {
    const char *algorithm;
    const char *handler;
    const char *numberer;
    const char *integrator;
    const char *system;
};

const DefaultWarnings staticDefaults = {
    "WARNING analysis Static - no Algorithm yet specified, \n"
    " NewtonRaphson default will be used\n",
    "WARNING analysis Static - no ConstraintHandler yet specified, \n"
    " PlainHandler default will be used\n",
    "WARNING analysis Static - no Numberer specified, \n"
    " RCM default will be used\n",
    "WARNING analysis Static - no Integrator specified, \n"
    " StaticIntegrator default will be used\n",
    "WARNING analysis Static - no LinearSOE specified, \n"
    " ProfileSPDLinSOE default will be used\n"};

LinearSOE *newProfileSPD() {
    return new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12));
}

// Gives every missing piece its default, in the order model, algorithm (and
// the test it needs), handler, numberer, integrator, system. The integrator
// depends on the kind of analysis: supplyIntegrator makes it when missing.
template <typename IntegratorDefault>
void supplyDefaults(const DefaultWarnings &warnings, bool haveIntegrator,
                    IntegratorDefault supplyIntegrator) {
    CommandLayerState &layer = theCommandLayer;
    if (layer.analysisModel == nullptr)
        layer.analysisModel = new AnalysisModel();
    if (layer.algorithm == nullptr) {
        *consoleStream << warnings.algorithm;
        if (layer.convergenceTest == nullptr)
            layer.convergenceTest = new CTestNormUnbalance(1.0e-6, 25, 0);
        layer.algorithm = new NewtonRaphson(*layer.convergenceTest, 0);
    }
    if (layer.handler == nullptr) {
        *consoleStream << warnings.handler;
        layer.handler = new PlainHandler();
    }
    if (layer.numberer == nullptr) {
        *consoleStream << warnings.numberer;
        layer.numberer = new DOF_Numberer(*new RCM(true));
    }
    if (!haveIntegrator) {
        *consoleStream << warnings.integrator;
        supplyIntegrator();
    }
    if (layer.linearSystem == nullptr) {
        *consoleStream << warnings.system;
        layer.linearSystem = newProfileSPD();
    }
}

int buildStaticAnalysis() {
    CommandLayerState &layer = theCommandLayer;
    supplyDefaults(staticDefaults, layer.staticIntegrator != nullptr,
                   [&layer]() { layer.staticIntegrator = new LoadControl(1.0, 1, 1.0, 1.0); });
    layer.staticAnalysis =
        new StaticAnalysis(theDomain, *layer.handler, *layer.numberer, *layer.analysisModel,
                           *layer.algorithm, *layer.linearSystem, *layer.staticIntegrator);
    if (layer.sensitivityAlgorithm != nullptr && layer.sensitivityAlgorithm->computesAtEachStep())
        layer.staticAnalysis->setSensitivityAlgorithm(layer.sensitivityAlgorithm);
    return TCL_OK;
}

const DefaultWarnings transientDefaults = {
    "WARNING analysis Transient - no Algorithm yet specified, \n"
    " NewtonRaphson default will be used\n",
    "WARNING analysis Transient dt tFinal - no ConstraintHandler\n"
    " yet specified, PlainHandler default will be used\n",
    "WARNING analysis Transient dt tFinal - no Numberer specified, \n"
    " RCM default will be used\n",
    "WARNING analysis Transient dt tFinal - no Integrator specified, \n"
    " Newmark(.5,.25) default will be used\n",
    "WARNING analysis Transient dt tFinal - no LinearSOE specified, \n"
    " ProfileSPDLinSOE default will be used\n"};

int buildTransient(bool variableStep) {
    CommandLayerState &layer = theCommandLayer;
    supplyDefaults(transientDefaults, layer.transientIntegrator != nullptr,
                   [&layer]() { layer.transientIntegrator = new Newmark(0.5, 0.25, true); });
    if (variableStep) {
        layer.variableStepAnalysis = new VariableTimeStepDirectIntegrationAnalysis(
            theDomain, *layer.handler, *layer.numberer, *layer.analysisModel, *layer.algorithm,
            *layer.linearSystem, *layer.transientIntegrator);
        layer.transientAnalysis = layer.variableStepAnalysis;
        return TCL_OK;
    }
    layer.transientAnalysis = new DirectIntegrationAnalysis(
        theDomain, *layer.handler, *layer.numberer, *layer.analysisModel, *layer.algorithm,
        *layer.linearSystem, *layer.transientIntegrator);
    if (layer.sensitivityAlgorithm != nullptr && layer.sensitivityAlgorithm->computesAtEachStep())
        layer.transientAnalysis->setSensitivityAlgorithm(layer.sensitivityAlgorithm);
    return TCL_OK;
}

int buildTransientAnalysis() {
    return buildTransient(false);
}

int buildVariableStepAnalysis() {
    return buildTransient(true);
}

struct AnalysisType {
    const char *word;
    int (*build)();
};

const AnalysisType analysisTypes[] = {
    {"Static", buildStaticAnalysis},
    {"Transient", buildTransientAnalysis},
    {"VariableTimeStepTransient", buildVariableStepAnalysis},
    {"TransientWithVariableTimeStep", buildVariableStepAnalysis},
    {"VariableTransient", buildVariableStepAnalysis},
};

// ---------------------------------------------------------------------------
// system

// Each builder returns the new system, or null (having said why) when its
// words cannot be read.
struct SystemType {
    const char *word;
    LinearSOE *(*build)(Tcl_Interp *interp, int argc, const char **argv);
};

// The words after the type of a system that takes none.
void warnSystemWords(int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
}

LinearSOE *bandGeneral(Tcl_Interp *, int argc, const char **argv) {
    warnSystemWords(argc, argv);
    return new BandGenLinSOE(*new BandGenLinLapackSolver());
}
LinearSOE *bandSPD(Tcl_Interp *, int argc, const char **argv) {
    warnSystemWords(argc, argv);
    return new BandSPDLinSOE(*new BandSPDLinLapackSolver());
}
LinearSOE *profileSPD(Tcl_Interp *, int argc, const char **argv) {
    warnSystemWords(argc, argv);
    return newProfileSPD();
}
LinearSOE *fullGeneral(Tcl_Interp *, int argc, const char **argv) {
    warnSystemWords(argc, argv);
    return new FullGenLinSOE(*new FullGenLinLapackSolver());
}

// SuperLU with the natural column ordering; any later word "p", "piv" or
// "-piv" asks for partial pivoting (threshold 1.0), otherwise the diagonal
// is always taken as the pivot (0.0).
LinearSOE *sparseGeneral(Tcl_Interp *, int argc, const char **argv) {
    double pivotThreshold = 0.0;
    std::vector<int> ignored;
    for (int i = 2; i < argc; i++) {
        if (isWord(argv[i], "p") || isWord(argv[i], "piv") || isWord(argv[i], "-piv"))
            pivotThreshold = 1.0;
        else
            ignored.push_back(i);
    }
    warnIgnoredWords(argv, std::nullopt, ignored, "the only option is -piv (or p, piv)", "<-piv>");
    return new SparseGenColLinSOE(*new SuperLU(0, pivotThreshold, 6, 6));
}
// The ordering (1 minimum degree, 2 nested dissection, 3 reverse
// Cuthill-McKee, 4 and above none) is read only when it is the one word
// after the type. One below 1 names nothing: it is refused here, before a
// running analysis takes a system that cannot be sized.
LinearSOE *sparseSPD(Tcl_Interp *interp, int argc, const char **argv) {
    int ordering = 1;
    if (argc == 3 && getIntWord(interp, argv[2], &ordering) != TCL_OK)
        return nullptr;
    warnIgnoredWords(argc, argv, std::nullopt, argc == 3 ? 3 : 2,
                     "the ordering is read only when it is the one word after the type",
                     "<ordering?>");
    if (ordering < 1) {
        *consoleStream << "WARNING system SparseSPD ordering - ordering " << ordering
                       << " unknown (1 minimum degree, 2 nested dissection,"
                       << " 3 reverse Cuthill-McKee)\n";
        return nullptr;
    }
    return new SymSparseLinSOE(*new SymSparseLinSolver(), ordering);
}
LinearSOE *umfPack(Tcl_Interp *, int argc, const char **argv) {
    warnSystemWords(argc, argv);
    return new UmfpackGenLinSOE(*new UmfpackGenLinSolver());
}

const SystemType systemTypes[] = {
    {"BandGeneral", bandGeneral},
    {"BandGEN", bandGeneral},
    {"BandSPD", bandSPD},
    {"ProfileSPD", profileSPD},
    {"SparseGeneral", sparseGeneral},
    {"SparseGEN", sparseGeneral},
    {"SparseSPD", sparseSPD},
    {"UmfPack", umfPack},
    {"FullGeneral", fullGeneral},
};

// ---------------------------------------------------------------------------
// numberer and constraints

struct NumbererType {
    const char *word;
    DOF_Numberer *(*build)();
};

DOF_Numberer *plainNumberer() {
    return new PlainNumberer();
}
DOF_Numberer *rcmNumberer() {
    return new DOF_Numberer(*new RCM(true));
}

const NumbererType numbererTypes[] = {
    {"Plain", plainNumberer},
    {"RCM", rcmNumberer},
};

struct HandlerType {
    const char *word;
    ConstraintHandler *(*build)(Tcl_Interp *interp, int argc, const char **argv);
};

ConstraintHandler *plainHandler(Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
    return new PlainHandler();
}

// Both factors are words 3 and 4.
ConstraintHandler *penaltyHandler(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 4) {
        *consoleStream << "WARNING: need to specify alpha: handler Penalty alpha \n";
        return nullptr;
    }
    double alphaSP, alphaMP;
    if (Tcl_GetDouble(interp, argv[2], &alphaSP) != TCL_OK ||
        Tcl_GetDouble(interp, argv[3], &alphaMP) != TCL_OK)
        return nullptr;
    warnIgnoredWords(argc, argv, std::nullopt, 4, noMoreWords, "alphaSP? alphaMP?");
    return new PenaltyConstraintHandler(alphaSP, alphaMP);
}

// The factors are read only from a command of exactly four words.
ConstraintHandler *lagrangeHandler(Tcl_Interp *interp, int argc, const char **argv) {
    double alphaSP = 1.0, alphaMP = 1.0;
    if (argc == 4) {
        if (Tcl_GetDouble(interp, argv[2], &alphaSP) != TCL_OK ||
            Tcl_GetDouble(interp, argv[3], &alphaMP) != TCL_OK)
            return nullptr;
    } else {
        warnIgnoredWords(argc, argv, std::nullopt, 2,
                         "alphaSP and alphaMP are read both or neither, and nothing after them",
                         "<alphaSP? alphaMP?>");
    }
    return new LagrangeConstraintHandler(alphaSP, alphaMP);
}

ConstraintHandler *transformationHandler(Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
    return new TransformationConstraintHandler();
}

const HandlerType handlerTypes[] = {
    {"Plain", plainHandler},
    {"Penalty", penaltyHandler},
    {"Lagrange", lagrangeHandler},
    {"Transformation", transformationHandler},
};

// ---------------------------------------------------------------------------
// algorithm

// Tangent kinds of the Newton family.
const int currentTangent = 0;
const int initialTangent = 1;
const int secantTangent = 2;
const int initialThenCurrentTangent = 3;

struct AlgorithmType {
    const char *word;
    bool needsTest;
    // The test is the command layer's (null only when needsTest is false).
    // Null when an option cannot be read.
    EquiSolnAlgo *(*build)(Tcl_Interp *interp, int argc, const char **argv, ConvergenceTest *test);
};

EquiSolnAlgo *linearAlgorithm(Tcl_Interp *, int argc, const char **argv, ConvergenceTest *) {
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
    return new Linear();
}

EquiSolnAlgo *newtonAlgorithm(Tcl_Interp *, int argc, const char **argv, ConvergenceTest *test) {
    int tangent = currentTangent;
    if (argc > 2) {
        if (isWord(argv[2], "-secant"))
            tangent = secantTangent;
        else if (isWord(argv[2], "-initial"))
            tangent = initialTangent;
        else if (isWord(argv[2], "-initialThenCurrent") || isWord(argv[2], "-initialCurrent"))
            tangent = initialThenCurrentTangent;
    }
    warnIgnoredWords(argc, argv, std::nullopt, tangent == currentTangent ? 2 : 3,
                     "only the one word after the type chooses the tangent",
                     "<-secant|-initial|-initialThenCurrent>");
    return new NewtonRaphson(*test, tangent);
}

EquiSolnAlgo *modifiedNewtonAlgorithm(Tcl_Interp *, int argc, const char **argv,
                                      ConvergenceTest *test) {
    int tangent = currentTangent;
    if (argc > 2) {
        if (isWord(argv[2], "-secant"))
            tangent = secantTangent;
        else if (isWord(argv[2], "-initial"))
            tangent = initialTangent;
    }
    warnIgnoredWords(argc, argv, std::nullopt, tangent == currentTangent ? 2 : 3,
                     "only the one word after the type chooses the tangent", "<-secant|-initial>");
    return new ModifiedNewton(*test, tangent);
}

// The options shared by the Krylov, periodic, Broyden and BFGS forms: each
// word in turn; "-secant" and "-initial" choose the tangent, the count
// keyword takes the next word as the count, and any other word skips the
// word after it. A count keyword without a word after it leaves the count.
void readCountOptions(int argc, const char **argv, const char *countKeyword, int &tangent,
                      int &count) {
    std::vector<int> ignored;
    for (int i = 2; i < argc; i++) {
        if (isWord(argv[i], "-secant")) {
            tangent = secantTangent;
        } else if (isWord(argv[i], "-initial")) {
            tangent = initialTangent;
        } else if (isWord(argv[i], countKeyword)) {
            if (i + 1 < argc)
                count = lenientInt(argv[i + 1]);
            else
                ignored.push_back(i);
            i++;
        } else {
            ignored.push_back(i);
            if (i + 1 < argc)
                ignored.push_back(i + 1);
            i++;
        }
    }
    const std::string syntax = std::string("<-secant|-initial> <") + countKeyword + " count?>";
    const std::string why = std::string("the options are -secant, -initial and ") + countKeyword +
                            " with its count; another word passes over the next";
    warnIgnoredWords(argv, std::nullopt, ignored, why.c_str(), syntax.c_str());
}

EquiSolnAlgo *periodicNewtonAlgorithm(Tcl_Interp *, int argc, const char **argv,
                                      ConvergenceTest *test) {
    int tangent = currentTangent;
    int maxCount = 3;
    readCountOptions(argc, argv, "-maxCount", tangent, maxCount);
    return new PeriodicNewton(*test, tangent, maxCount);
}

EquiSolnAlgo *krylovNewtonAlgorithm(Tcl_Interp *, int argc, const char **argv,
                                    ConvergenceTest *test) {
    int tangent = currentTangent;
    int maxDimension = 3;
    readCountOptions(argc, argv, "-maxDim", tangent, maxDimension);
    return new KrylovNewton(*test, tangent, maxDimension);
}

EquiSolnAlgo *broydenAlgorithm(Tcl_Interp *, int argc, const char **argv, ConvergenceTest *test) {
    int tangent = currentTangent;
    int count = 10;
    readCountOptions(argc, argv, "-count", tangent, count);
    return new Broyden(*test, tangent, count);
}

EquiSolnAlgo *bfgsAlgorithm(Tcl_Interp *, int argc, const char **argv, ConvergenceTest *test) {
    int tangent = currentTangent;
    int count = 10;
    readCountOptions(argc, argv, "-count", tangent, count);
    return new BFGS(*test, tangent, count);
}

// Keyword and value pairs, in any order; a word that is no keyword is
// skipped alone, and so is a keyword without a word after it. A line-search
// type that is not known leaves the one chosen so far.
EquiSolnAlgo *newtonLineSearchAlgorithm(Tcl_Interp *interp, int argc, const char **argv,
                                        ConvergenceTest *test) {
    enum { InitialInterpolated, Bisection, Secant, RegulaFalsi } type = InitialInterpolated;
    double tolerance = 0.8;
    int maxIter = 10;
    int printFlag = 1;
    double minEta = 0.1;
    double maxEta = 10.0;
    std::vector<int> ignored;
    for (int i = 2; i < argc; i++) {
        const char *word = argv[i];
        // A keyword in the last place has no value to take.
        if (i + 1 >= argc) {
            ignored.push_back(i);
            break;
        }
        const char *value = argv[i + 1];
        int ok = TCL_OK;
        if (isWord(word, "-tol"))
            ok = Tcl_GetDouble(interp, value, &tolerance);
        else if (isWord(word, "-maxIter"))
            ok = getIntWord(interp, value, &maxIter);
        else if (isWord(word, "-pFlag"))
            ok = getIntWord(interp, value, &printFlag);
        else if (isWord(word, "-minEta"))
            ok = Tcl_GetDouble(interp, value, &minEta);
        else if (isWord(word, "-maxEta"))
            ok = Tcl_GetDouble(interp, value, &maxEta);
        else if (isWord(word, "-type")) {
            if (isWord(value, "Bisection"))
                type = Bisection;
            else if (isWord(value, "Secant"))
                type = Secant;
            else if (isWord(value, "RegulaFalsi") || isWord(value, "LinearInterpolated"))
                type = RegulaFalsi;
            else if (isWord(value, "InitialInterpolated"))
                type = InitialInterpolated;
            else {
                ignored.push_back(i);
                ignored.push_back(i + 1);
            }
        } else {
            ignored.push_back(i);
            continue;
        }
        if (ok != TCL_OK)
            return nullptr;
        i++;
    }
    warnIgnoredWords(argv, std::nullopt, ignored,
                     "the options are -tol, -maxIter, -pFlag, -minEta, -maxEta and -type, each "
                     "with its value, the type one of Bisection, Secant, RegulaFalsi, "
                     "LinearInterpolated and InitialInterpolated",
                     "<-tol tol?> <-maxIter n?> <-pFlag flag?> <-minEta eta?> <-maxEta eta?> "
                     "<-type type?>");

    LineSearchRule *rule = nullptr;
    switch (type) {
    case Bisection:
        rule = new BisectionLineSearch(tolerance, maxIter, minEta, maxEta, printFlag);
        break;
    case Secant:
        rule = new SecantLineSearch(tolerance, maxIter, minEta, maxEta, printFlag);
        break;
    case RegulaFalsi:
        rule = new RegulaFalsiLineSearch(tolerance, maxIter, minEta, maxEta, printFlag);
        break;
    default:
        rule = new InitialInterpolatedLineSearch(tolerance, maxIter, minEta, maxEta, printFlag);
        break;
    }
    return new NewtonLineSearch(*test, rule);
}

const AlgorithmType algorithmTypes[] = {
    {"Linear", false, linearAlgorithm},
    {"Newton", true, newtonAlgorithm},
    {"KrylovNewton", true, krylovNewtonAlgorithm},
    {"PeriodicNewton", true, periodicNewtonAlgorithm},
    {"Broyden", true, broydenAlgorithm},
    {"BFGS", true, bfgsAlgorithm},
    {"ModifiedNewton", true, modifiedNewtonAlgorithm},
    {"NewtonLineSearch", true, newtonLineSearchAlgorithm},
};

// ---------------------------------------------------------------------------
// test

struct TestType {
    const char *word;
    ConvergenceTest *(*build)(double tol, int maxIter, int printFlag);
};

template <typename Test> ConvergenceTest *newTest(double tol, int maxIter, int printFlag) {
    return new Test(tol, maxIter, printFlag);
}

const TestType testTypes[] = {
    {"NormUnbalance", newTest<CTestNormUnbalance>},
    {"NormDispIncr", newTest<CTestNormDispIncr>},
    {"EnergyIncr", newTest<CTestEnergyIncr>},
    {"RelativeNormUnbalance", newTest<CTestRelativeNormUnbalance>},
    {"RelativeNormDispIncr", newTest<CTestRelativeNormDispIncr>},
    {"RelativeEnergyIncr", newTest<CTestRelativeEnergyIncr>},
};

// ---------------------------------------------------------------------------
// integrator

// A static integrator type fills buildStatic, a transient one
// buildTransient. Null from a builder: its words could not be read (the
// builder has written whatever its usage asks for).
struct IntegratorType {
    const char *word;
    StaticIntegrator *(*buildStatic)(Tcl_Interp *interp, int argc, const char **argv);
    TransientIntegrator *(*buildTransient)(Tcl_Interp *interp, int argc, const char **argv);
    // The word of the lower bound of the adapted increment, the upper bound
    // following it, for the types that take them (0 for the others): -inf
    // and inf there mean no bound.
    int boundsAt = 0;
};

StaticIntegrator *loadControl(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 3) {
        *consoleStream << "WARNING incorrect # args - integrator LoadControl dlam <Jd dlamMin "
                          "dlamMax>\n";
        return nullptr;
    }
    double dLambda = 0.0;
    if (Tcl_GetDouble(interp, argv[2], &dLambda) != TCL_OK)
        return nullptr;
    int numIncr = 1;
    double minLambda = dLambda;
    double maxLambda = dLambda;
    if (argc > 5) {
        if (getIntWord(interp, argv[3], &numIncr) != TCL_OK ||
            Tcl_GetDouble(interp, argv[4], &minLambda) != TCL_OK ||
            Tcl_GetDouble(interp, argv[5], &maxLambda) != TCL_OK)
            return nullptr;
    }
    warnIgnoredWords(argc, argv, std::nullopt, argc > 5 ? 6 : 3,
                     argc > 5 ? noMoreWords : "Jd, dlamMin and dlamMax are read all three or none",
                     "dlam? <Jd? dlamMin? dlamMax?>");
    // Every finite form means something: a zero increment holds the load
    // factor (iterating to equilibrium at a fixed load), crossed bounds let
    // the minimum win, and a negative Jd flips the scaled increment before
    // it is clamped; -inf and inf bounds are no bounds. Any other infinite
    // value is refused with every integrator's.
    return new LoadControl(dLambda, numIncr, minLambda, maxLambda);
}

StaticIntegrator *arcLength(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc != 4) {
        *consoleStream << "WARNING integrator ArcLength arcLength alpha \n";
        return nullptr;
    }
    double length = 0.0, alpha = 0.0;
    if (Tcl_GetDouble(interp, argv[2], &length) != TCL_OK ||
        Tcl_GetDouble(interp, argv[3], &alpha) != TCL_OK)
        return nullptr;
    return new ArcLength(length, alpha);
}

StaticIntegrator *arcLength1(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc != 4) {
        *consoleStream << "WARNING integrator ArcLength1 arcLength alpha \n";
        return nullptr;
    }
    double length = 0.0, alpha = 0.0;
    if (Tcl_GetDouble(interp, argv[2], &length) != TCL_OK ||
        Tcl_GetDouble(interp, argv[3], &alpha) != TCL_OK)
        return nullptr;
    return new ArcLength1(length, alpha);
}

// The arc length, then psi_u, psi_f and u_ref as far as given (1.0 for
// those left out). More words than these name nothing and are refused.
StaticIntegrator *hsConstraint(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 3 || argc > 6) {
        *consoleStream << "WARNING integrator HSConstraint <arcLength> <psi_u> <psi_f> <u_ref> \n";
        return nullptr;
    }
    double values[4] = {0.0, 1.0, 1.0, 1.0};
    for (int i = 2; i < argc; i++)
        if (Tcl_GetDouble(interp, argv[i], &values[i - 2]) != TCL_OK)
            return nullptr;
    return new HSConstraint(values[0], values[1], values[2], values[3]);
}

StaticIntegrator *minUnbalDispNorm(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 3) {
        *consoleStream << "WARNING integrator MinUnbalDispNorm lambda11 <Jd minLambda1j "
                          "maxLambda1j>\n";
        return nullptr;
    }
    double lambda11 = 0.0;
    if (Tcl_GetDouble(interp, argv[2], &lambda11) != TCL_OK)
        return nullptr;
    int numIncr = 1;
    double minLambda = lambda11;
    double maxLambda = lambda11;
    if (argc > 5) {
        if (getIntWord(interp, argv[3], &numIncr) != TCL_OK ||
            Tcl_GetDouble(interp, argv[4], &minLambda) != TCL_OK ||
            Tcl_GetDouble(interp, argv[5], &maxLambda) != TCL_OK)
            return nullptr;
    }
    // The sign option is the last word of a 4- or 7-word command.
    int signMethod = MinUnbalDispNorm::SignOfLastStep;
    if ((argc == 4 || argc == 7) &&
        (isWord(argv[argc - 1], "-determinant") || isWord(argv[argc - 1], "-det")))
        signMethod = MinUnbalDispNorm::SignOfDeterminant;
    const int read = (argc > 5 ? 6 : 3) + (signMethod == MinUnbalDispNorm::SignOfDeterminant);
    warnIgnoredWords(argc, argv, std::nullopt, read,
                     argc > 5 || argc == 4
                         ? "only -det or -determinant may follow the values, as the last word"
                         : "Jd, minLambda1j and maxLambda1j are read all three or none",
                     "lambda11? <Jd? minLambda1j? maxLambda1j?> <-det>");
    return new MinUnbalDispNorm(lambda11, numIncr, minLambda, maxLambda, signMethod);
}

// The dof counts from 1 in scripts and from 0 in the integrator.
StaticIntegrator *displacementControl(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 5) {
        *consoleStream << "WARNING integrator DisplacementControl node dof dU \n"
                       << "<Jd minIncrement maxIncrement>\n";
        return nullptr;
    }
    int node = 0, dof = 0;
    double increment = 0.0;
    if (getIntWord(interp, argv[2], &node) != TCL_OK ||
        getIntWord(interp, argv[3], &dof) != TCL_OK ||
        Tcl_GetDouble(interp, argv[4], &increment) != TCL_OK)
        return nullptr;
    int numIncr = 1;
    double minIncrement = increment;
    double maxIncrement = increment;
    if (argc > 7) {
        if (getIntWord(interp, argv[5], &numIncr) != TCL_OK ||
            Tcl_GetDouble(interp, argv[6], &minIncrement) != TCL_OK ||
            Tcl_GetDouble(interp, argv[7], &maxIncrement) != TCL_OK)
            return nullptr;
    }
    // Dofs count from 1 in the words; none is below that (and INT_MIN is not
    // taken one further).
    if (dof < 1) {
        *consoleStream << "WARNING integrator DisplacementControl node dof dU - invalid dof " << dof
                       << "\n";
        return nullptr;
    }
    warnIgnoredWords(argc, argv, std::nullopt, argc > 7 ? 8 : 5,
                     argc > 7 ? noMoreWords
                              : "Jd, minIncrement and maxIncrement are read all three or none",
                     "node? dof? dU? <Jd? minIncrement? maxIncrement?>");
    return new DisplacementControl(node, dof - 1, increment, &theDomain, numIncr, minIncrement,
                                   maxIncrement);
}

const IntegratorType integratorTypes[] = {
    {"LoadControl", loadControl, nullptr, 4},
    {"ArcLength", arcLength, nullptr},
    {"ArcLength1", arcLength1, nullptr},
    {"HSConstraint", hsConstraint, nullptr},
    {"MinUnbalDispNorm", minUnbalDispNorm, nullptr, 4},
    {"DisplacementControl", displacementControl, nullptr, 6},
    {"Newmark", nullptr, newmarkIntegrator},
    {"HHT", nullptr, hhtIntegrator},
    {"GeneralizedHHT", nullptr, generalizedHHTIntegrator},
    {"Newmark1", nullptr, newmark1Integrator},
    {"HHT1", nullptr, hht1Integrator},
    {"WilsonTheta", nullptr, wilsonThetaIntegrator},
    {"NewmarkWithSensitivity", nullptr, buildNewmarkSensitivityIntegrator},
};

} // namespace

WordList analysisTypeWords() {
    return wordsOf(analysisTypes);
}
WordList systemTypeWords() {
    return wordsOf(systemTypes);
}
WordList numbererTypeWords() {
    return wordsOf(numbererTypes);
}
WordList handlerTypeWords() {
    return wordsOf(handlerTypes);
}
WordList algorithmTypeWords() {
    return wordsOf(algorithmTypes);
}
WordList testTypeWords() {
    return wordsOf(testTypes);
}
WordList integratorTypeWords() {
    return wordsOf(integratorTypes);
}

void deleteAnalyses(bool withPieces) {
    CommandLayerState &layer = theCommandLayer;
    if (layer.staticAnalysis != nullptr) {
        if (withPieces)
            layer.staticAnalysis->clearAll();
        delete layer.staticAnalysis;
    }
    if (layer.transientAnalysis != nullptr) {
        if (withPieces)
            layer.transientAnalysis->clearAll();
        delete layer.transientAnalysis;
    }
    layer.staticAnalysis = nullptr;
    layer.transientAnalysis = nullptr;
    layer.variableStepAnalysis = nullptr;
}

int specifyAnalysis(ClientData, Tcl_Interp *, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify an analysis type (Static, Transient)\n";
        return TCL_ERROR;
    }
    // The old analysis goes whatever the word: its pieces stay the command
    // layer's, to be wired into the new one.
    deleteAnalyses(false);
    const AnalysisType *type = findWord(analysisTypes, argv[1]);
    if (type == nullptr) {
        *consoleStream << "WARNING No Analysis type exists (Static Transient only) \n";
        return TCL_ERROR;
    }
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
    return type->build();
}

int specifySOE(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify a model type \n";
        return TCL_ERROR;
    }
    const SystemType *type = findWord(systemTypes, argv[1]);
    if (type == nullptr) {
        // The stray ")": kept as specified.
        *consoleStream << "WARNING No SystemOfEqn type exists) \n";
        return TCL_ERROR;
    }
    LinearSOE *system = type->build(interp, argc, argv);
    if (system == nullptr)
        return TCL_ERROR;
    theCommandLayer.linearSystem = system;
    // A transient analysis keeps its system until the next `analysis`.
    if (theCommandLayer.staticAnalysis != nullptr)
        theCommandLayer.staticAnalysis->setLinearSOE(*system);
    return TCL_OK;
}

int specifyNumberer(ClientData, Tcl_Interp *, int argc, const char **argv) {
    if (argc < 2) {
        // "Nemberer": kept as specified.
        *consoleStream << "WARNING need to specify a Nemberer type \n";
        return TCL_ERROR;
    }
    const NumbererType *type = findWord(numbererTypes, argv[1]);
    if (type == nullptr) {
        *consoleStream << "WARNING No Numberer type exists (Plain, RCM only) \n";
        return TCL_ERROR;
    }
    // Taken up by the next `analysis`; a running analysis keeps its own.
    theCommandLayer.numberer = type->build();
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
    return TCL_OK;
}

int specifyConstraintHandler(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        // The numberer's "Nemberer" message for a missing handler type: kept as specified.
        *consoleStream << "WARNING need to specify a Nemberer type \n";
        return TCL_ERROR;
    }
    const HandlerType *type = findWord(handlerTypes, argv[1]);
    if (type == nullptr) {
        *consoleStream << "WARNING No ConstraintHandler type exists (Plain, Penalty,\n"
                       << " Lagrange, Transformation) only\n";
        return TCL_ERROR;
    }
    ConstraintHandler *handler = type->build(interp, argc, argv);
    if (handler == nullptr)
        return TCL_ERROR;
    // Taken up by the next `analysis`; a running analysis keeps its own.
    theCommandLayer.handler = handler;
    return TCL_OK;
}

int specifyAlgorithm(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify an Algorithm type \n";
        return TCL_ERROR;
    }
    const AlgorithmType *type = findWord(algorithmTypes, argv[1]);
    if (type == nullptr) {
        *consoleStream << "WARNING No EquiSolnAlgo type exists (Linear, Newton only) \n";
        return TCL_ERROR;
    }
    ConvergenceTest *test = theCommandLayer.convergenceTest;
    if (type->needsTest && test == nullptr) {
        *consoleStream << "ERROR: No ConvergenceTest yet specified\n";
        return TCL_ERROR;
    }
    EquiSolnAlgo *algorithm = type->build(interp, argc, argv, test);
    if (algorithm == nullptr)
        return TCL_ERROR;
    theCommandLayer.algorithm = algorithm;
    // The analysis deletes the algorithm it held.
    if (theCommandLayer.staticAnalysis != nullptr)
        theCommandLayer.staticAnalysis->setAlgorithm(*algorithm);
    else if (theCommandLayer.transientAnalysis != nullptr)
        theCommandLayer.transientAnalysis->setAlgorithm(*algorithm);
    return TCL_OK;
}

int specifyCTest(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        // "Type type": kept as specified.
        *consoleStream << "WARNING need to specify a ConvergenceTest Type type \n";
        return TCL_ERROR;
    }
    // The word count decides which values are read; other counts (the type
    // alone, or more than three values) take the defaults.
    double tol = 1.0e-6;
    int maxIter = 25;
    int printFlag = 0;
    if (argc >= 3 && argc <= 5) {
        if (Tcl_GetDouble(interp, argv[2], &tol) != TCL_OK)
            return TCL_ERROR;
        if (argc >= 4 && getIntWord(interp, argv[3], &maxIter) != TCL_OK)
            return TCL_ERROR;
        if (argc == 5 && getIntWord(interp, argv[4], &printFlag) != TCL_OK)
            return TCL_ERROR;
    }
    const TestType *type = findWord(testTypes, argv[1]);
    if (type == nullptr) {
        *consoleStream << "WARNING No ConvergenceTest type (NormUnbalance, NormDispIncr, "
                          "EnergyIncr, \n"
                       << "RelativeNormUnbalance, RelativeNormDispIncr, RelativeEnergyIncr, )\n";
        return TCL_ERROR;
    }
    warnIgnoredWords(argc, argv, std::nullopt, argc > 5 ? 2 : 5,
                     argc > 5 ? "tol, maxIter and printFlag are read only from a command of at "
                                "most five words, and the defaults are taken"
                              : noMoreWords,
                     "<tol? <maxIter? <printFlag?>>>");
    ConvergenceTest *test = type->build(tol, maxIter, printFlag);
    // The algorithm is pointed at the new test before the old one goes.
    if (theCommandLayer.algorithm != nullptr)
        theCommandLayer.algorithm->setTest(*test);
    delete theCommandLayer.convergenceTest;
    theCommandLayer.convergenceTest = test;
    return TCL_OK;
}

int specifyIntegrator(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify an Integrator type \n";
        return TCL_ERROR;
    }
    const IntegratorType *type = findWord(integratorTypes, argv[1]);
    if (type == nullptr) {
        *consoleStream << "WARNING No Integrator type exists \n";
        return TCL_ERROR;
    }
    // No integrator parameter but a bound means anything when infinite: an
    // infinite beta of Newmark, for one, drops the inertia from the step and
    // gives displacements hundreds of times too large without a word, and an
    // infinite step has no end. A lower bound of -inf and an upper bound of
    // inf are no bounds. (A value that is not a number does not convert at
    // all.)
    const bool bounded = type->boundsAt > 0 && argc > type->boundsAt + 1;
    for (int i = 2; i < argc; i++) {
        double value = 0.0;
        if (Tcl_GetDouble(nullptr, argv[i], &value) != TCL_OK || std::isfinite(value))
            continue;
        bool isBound = bounded && (i == type->boundsAt || i == type->boundsAt + 1);
        if (isBound && (value < 0.0) == (i == type->boundsAt))
            continue;
        *consoleStream << "WARNING integrator " << argv[1] << " - needs finite values, got "
                       << argv[i]
                       << (isBound ? " (no bound is -inf for the lower one, inf for the upper)"
                                   : "")
                       << "\n";
        return TCL_ERROR;
    }
    if (type->buildStatic != nullptr) {
        StaticIntegrator *integrator = type->buildStatic(interp, argc, argv);
        if (integrator == nullptr)
            return TCL_ERROR;
        theCommandLayer.staticIntegrator = integrator;
        // The analysis deletes the integrator it held.
        if (theCommandLayer.staticAnalysis != nullptr)
            theCommandLayer.staticAnalysis->setIntegrator(*integrator);
        return TCL_OK;
    }
    TransientIntegrator *integrator = type->buildTransient(interp, argc, argv);
    if (integrator == nullptr)
        return TCL_ERROR;
    TransientIntegrator *replaced = theCommandLayer.transientIntegrator;
    theCommandLayer.transientIntegrator = integrator;
    // A transient analysis keeps the integrator it replaces alive; the
    // command layer, which owns it, lets it go unless the sensitivity layer
    // may still hold it.
    if (theCommandLayer.transientAnalysis != nullptr)
        theCommandLayer.transientAnalysis->setIntegrator(*integrator);
    if (replaced != integrator && theCommandLayer.newmarkSensitivityIntegrator == nullptr)
        delete replaced;
    return TCL_OK;
}
