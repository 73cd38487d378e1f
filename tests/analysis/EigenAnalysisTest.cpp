#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DynamicsModels.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/EigenAnalysis.h"
#include "analysis/EigenIntegrator.h"
#include "analysis/FrequencyAlgo.h"
#include "analysis/RCM.h"
#include "analysis/StandardEigenAlgo.h"
#include "analysis/TransformationConstraintHandler.h"
#include "core/RecordingStream.h"
#include "domain/MP_Constraint.h"
#include "domain/SP_Constraint.h"
#include "eigen/BandArpackSOE.h"
#include "eigen/BandArpackSolver.h"
#include "eigen/SymArpackSOE.h"
#include "eigen/SymArpackSolver.h"
#include "eigen/SymBandEigenSOE.h"
#include "eigen/SymBandEigenSolver.h"
#include "element/truss/Truss.h"
#include "material/uniaxial/ElasticMaterial.h"

using namespace dynamics;

namespace {

enum class Solver { bandArpack, bandArpackShifted, symArpack, symArpackShifted, symBandStandard };

const char *name(Solver s) {
    switch (s) {
    case Solver::bandArpack:
        return "band ARPACK";
    case Solver::bandArpackShifted:
        return "band ARPACK, shift 0.1";
    case Solver::symArpack:
        return "symmetric sparse ARPACK";
    case Solver::symArpackShifted:
        return "symmetric sparse ARPACK, shift 0.01";
    case Solver::symBandStandard:
        return "symmetric band LAPACK, standard problem";
    }
    return "";
}

// An eigen analysis built as the eigen command builds it: transformation
// handler, RCM numbering, the chosen eigen system.
class EigenRun {
public:
    EigenRun(Domain &domain, Solver kind, int numModes) {
        AnalysisModel *model = new AnalysisModel();
        EigenSolnAlgo *algorithm = nullptr;
        EigenSOE *system = nullptr;
        if (kind == Solver::symBandStandard) {
            algorithm = new StandardEigenAlgo();
            SymBandEigenSolver *s = new SymBandEigenSolver();
            solver = s;
            system = new SymBandEigenSOE(*s, *model);
        } else if (kind == Solver::symArpack || kind == Solver::symArpackShifted) {
            // The sparse factor takes no negative pivots: its shift stays
            // below the lowest eigenvalue.
            algorithm = new FrequencyAlgo();
            SymArpackSolver *s = new SymArpackSolver(numModes);
            solver = s;
            system = new SymArpackSOE(*s, *model, kind == Solver::symArpack ? 0.0 : 0.01);
        } else {
            algorithm = new FrequencyAlgo();
            BandArpackSolver *s = new BandArpackSolver(numModes);
            solver = s;
            system = new BandArpackSOE(*s, *model, kind == Solver::bandArpack ? 0.0 : 0.1);
        }
        analysis = new EigenAnalysis(domain, *new TransformationConstraintHandler(),
                                     *new DOF_Numberer(*new RCM(true)), *model, *algorithm, *system,
                                     *new EigenIntegrator());
    }
    ~EigenRun() {
        delete analysis;
        delete solver;
    }
    EigenRun(const EigenRun &) = delete;
    EigenRun &operator=(const EigenRun &) = delete;

    EigenAnalysis *analysis;
    EigenSystemSolver *solver;
};

// Node 0 fixed, nodes 1 .. n joined by unit springs, unit masses at the free
// nodes: the fixed-free chain, lambda_k = 4 sin^2((2k - 1) pi / (2 (2n + 1))).
void buildChain(Domain &domain, int n) {
    for (int j = 0; j <= n; j++) {
        Node *node = new Node(j, 1, double(j));
        if (j > 0)
            node->setMass(matrix(1, 1, {1.0}));
        domain.addNode(node);
    }
    domain.addSP_Constraint(new SP_Constraint(0, 0, 0, 0.0, true));
    for (int e = 1; e <= n; e++)
        domain.addElement(
            new MassSpringElement(e, ids({e - 1, e}), matrix(2, 2, {1, -1, -1, 1}), Matrix(2, 2)));
}

// A fixed-free bar of n elements with EA = L = rho A = 1 and its mass lumped
// in the elements, half at each end: lambda_k = 2 (1 - cos((2k - 1) pi / (2n))).
void buildBar(Domain &domain, int n) {
    for (int j = 0; j <= n; j++)
        domain.addNode(new Node(j, 1, double(j)));
    domain.addSP_Constraint(new SP_Constraint(0, 0, 0, 0.0, true));
    for (int e = 1; e <= n; e++)
        domain.addElement(new MassSpringElement(e, ids({e - 1, e}), matrix(2, 2, {1, -1, -1, 1}),
                                                matrix(2, 2, {0.5, 0, 0, 0.5})));
}

TEST(EigenAnalysis, TheChainOfTenSpringsWithEverySolver) {
    const double expected[3] = {0.0223383475, 0.1980622642, 0.5338962563};
    for (Solver kind : {Solver::bandArpack, Solver::bandArpackShifted, Solver::symArpack,
                        Solver::symArpackShifted, Solver::symBandStandard}) {
        SCOPED_TRACE(name(kind));
        Domain domain;
        buildChain(domain, 10);
        ConsoleRecorder console;
        {
            EigenRun run(domain, kind, 3);
            ASSERT_EQ(run.analysis->analyze(3), 0) << console.text();
        }
        const Vector &values = domain.getEigenvalues();
        ASSERT_EQ(values.Size(), 3);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(values(k), expected[k], 1e-9) << k;

        // Mode 1 along the chain: sin(j pi / 21) up to a factor.
        const Matrix *phi1 = domain.getNode(1)->getEigenvectors();
        const Matrix *phi10 = domain.getNode(10)->getEigenvectors();
        ASSERT_NE(phi1, nullptr);
        ASSERT_NE(phi10, nullptr);
        ASSERT_EQ(phi1->noCols(), 3);
        EXPECT_NEAR((*phi10)(0, 0) / (*phi1)(0, 0), std::sin(10 * pi / 21) / std::sin(pi / 21),
                    1e-7);
        EXPECT_EQ((*domain.getNode(0)->getEigenvectors())(0, 0), 0.0);
        domain.clearAll();
    }
}

// The mass of an element that touches the support belongs to the free node
// as much as to the fixed one: it must take part in the mass products.
TEST(EigenAnalysis, ABarWithDistributedMassNextToItsSupport) {
    const double expected[3] = {0.0246233188, 0.2179869516, 0.5857864376};
    for (Solver kind : {Solver::bandArpack, Solver::bandArpackShifted, Solver::symArpack,
                        Solver::symArpackShifted}) {
        SCOPED_TRACE(name(kind));
        Domain domain;
        buildBar(domain, 10);
        {
            EigenRun run(domain, kind, 3);
            ASSERT_EQ(run.analysis->analyze(3), 0);
        }
        const Vector &values = domain.getEigenvalues();
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(values(k), expected[k], 1e-9) << k;
        domain.clearAll();
    }
}

// The same bar made of truss elements (EA = 1, mass 1 per unit length,
// lumped half at each end), horizontal in a plane with the lateral dofs
// fixed: the axial modes are those of the bar above.
TEST(EigenAnalysis, ATrussBarWithDistributedMass) {
    const double expected[3] = {0.0246233188, 0.2179869516, 0.5857864376};
    Domain domain;
    for (int j = 0; j <= 10; j++)
        domain.addNode(new Node(j, 2, double(j), 0.0));
    int spTag = 0;
    domain.addSP_Constraint(new SP_Constraint(spTag++, 0, 0, 0.0, true));
    for (int j = 0; j <= 10; j++)
        domain.addSP_Constraint(new SP_Constraint(spTag++, j, 1, 0.0, true));
    ElasticMaterial material(1, 1.0, 0.0);
    for (int e = 1; e <= 10; e++)
        domain.addElement(new Truss(e, 2, e - 1, e, material, 1.0, 1.0));
    for (Solver kind : {Solver::bandArpack, Solver::symArpack}) {
        SCOPED_TRACE(name(kind));
        {
            EigenRun run(domain, kind, 3);
            ASSERT_EQ(run.analysis->analyze(3), 0);
        }
        const Vector &values = domain.getEigenvalues();
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(values(k), expected[k], 1e-9) << k;
    }
    domain.clearAll();
}

// Node 2 is tied to node 1 (u2 = u1) and both carry mass: the pair moves as
// one mass of 1 + 3 on the spring of 1; two more oscillators of mass 1 on
// springs 2 and 9. Eigenvalues 0.25, 2, 9 whether the tied mass sits on the
// node or in an element of the tied node.
TEST(EigenAnalysis, TiedMassesMoveTogether) {
    for (Solver kind : {Solver::bandArpack, Solver::symArpack})
        for (bool inElement : {false, true}) {
            SCOPED_TRACE(name(kind));
            SCOPED_TRACE(inElement ? "tied mass in an element" : "tied mass at the node");
            Domain domain;
            for (int tag = 1; tag <= 4; tag++) {
                Node *node = new Node(tag, 1, double(tag));
                if (tag != 2 || !inElement)
                    node->setMass(matrix(1, 1, {tag == 2 ? 3.0 : 1.0}));
                domain.addNode(node);
            }
            domain.addElement(
                new MassSpringElement(1, ids({1}), matrix(1, 1, {1.0}), Matrix(1, 1)));
            domain.addElement(
                new MassSpringElement(3, ids({3}), matrix(1, 1, {2.0}), Matrix(1, 1)));
            domain.addElement(
                new MassSpringElement(4, ids({4}), matrix(1, 1, {9.0}), Matrix(1, 1)));
            // The tied node needs an element: its retained numbers are read
            // when the first element at a constrained node takes its numbers.
            domain.addElement(new MassSpringElement(2, ids({2}), Matrix(1, 1),
                                                    matrix(1, 1, {inElement ? 3.0 : 0.0})));
            domain.addMP_Constraint(
                new MP_Constraint(1, 1, 2, matrix(1, 1, {1.0}), ids({0}), ids({0})));
            {
                EigenRun run(domain, kind, 2);
                ASSERT_EQ(run.analysis->analyze(2), 0);
            }
            const Vector &values = domain.getEigenvalues();
            EXPECT_NEAR(values(0), 0.25, 1e-12);
            EXPECT_NEAR(values(1), 2.0, 1e-12);
            // The tied node moves with its retained node in the mode.
            EXPECT_NEAR((*domain.getNode(2)->getEigenvectors())(0, 0),
                        (*domain.getNode(1)->getEigenvectors())(0, 0), 1e-12);
            domain.clearAll();
        }
}

// Two fixed-free chains of ten that do not touch, of unit springs and of
// springs of 4: their modes are those of the single chain, the second's
// eigenvalues four times the first's, and each mode moves one chain only.
// The sparse factor of such a model is a forest.
TEST(EigenAnalysis, TwoSeparateChainsInTheSparseSystem) {
    Domain domain;
    for (int j = 0; j <= 21; j++) {
        Node *node = new Node(j, 1, double(j));
        if (j != 0 && j != 11)
            node->setMass(matrix(1, 1, {1.0}));
        domain.addNode(node);
    }
    domain.addSP_Constraint(new SP_Constraint(0, 0, 0, 0.0, true));
    domain.addSP_Constraint(new SP_Constraint(1, 11, 0, 0.0, true));
    for (int e = 1; e <= 10; e++) {
        domain.addElement(
            new MassSpringElement(e, ids({e - 1, e}), matrix(2, 2, {1, -1, -1, 1}), Matrix(2, 2)));
        domain.addElement(new MassSpringElement(e + 11, ids({e + 10, e + 11}),
                                                matrix(2, 2, {4, -4, -4, 4}), Matrix(2, 2)));
    }
    ConsoleRecorder console;
    {
        EigenRun run(domain, Solver::symArpack, 3);
        ASSERT_EQ(run.analysis->analyze(3), 0) << console.text();
    }
    const Vector &values = domain.getEigenvalues();
    EXPECT_NEAR(values(0), 0.0223383475, 1e-9);
    EXPECT_NEAR(values(1), 4.0 * 0.0223383475, 4e-9);
    EXPECT_NEAR(values(2), 0.1980622642, 1e-9);

    // Modes 1 and 3 in the first chain, mode 2 in the second, each
    // sin(k j pi / 21) along its chain up to a factor.
    auto phi = [&](int node, int mode) {
        return (*domain.getNode(node)->getEigenvectors())(0, mode - 1);
    };
    for (int j = 1; j <= 10; j++) {
        EXPECT_NEAR(phi(j, 1) / phi(1, 1), std::sin(j * pi / 21) / std::sin(pi / 21), 1e-7) << j;
        EXPECT_NEAR(phi(j + 11, 2) / phi(12, 2), std::sin(j * pi / 21) / std::sin(pi / 21), 1e-7)
            << j;
        EXPECT_NEAR(phi(j, 3) / phi(1, 3), std::sin(3 * j * pi / 21) / std::sin(3 * pi / 21), 1e-7)
            << j;
        EXPECT_NEAR(phi(j + 11, 1), 0.0, 1e-9) << j;
        EXPECT_NEAR(phi(j, 2), 0.0, 1e-9) << j;
    }
    domain.clearAll();
}

// A second run of the same analysis assembles K afresh: the system must
// not add it to the factors of the first.
TEST(EigenAnalysis, TheSparseSystemCanBeSolvedAgain) {
    const double expected[3] = {0.0223383475, 0.1980622642, 0.5338962563};
    Domain domain;
    buildChain(domain, 10);
    {
        EigenRun run(domain, Solver::symArpack, 3);
        for (int pass = 1; pass <= 2; pass++) {
            SCOPED_TRACE(pass);
            ASSERT_EQ(run.analysis->analyze(3), 0);
            const Vector &values = domain.getEigenvalues();
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(values(k), expected[k], 1e-9) << k;
        }
    }
    domain.clearAll();
}

// The symmetric sparse package refuses pivots that are not positive, so
// K - shift M must be positive definite: a shift above the lowest
// eigenvalue fails the solve with the solver's message.
TEST(EigenAnalysis, TheSparseSystemRefusesAShiftAboveTheLowestEigenvalue) {
    Domain domain;
    buildChain(domain, 10);
    ConsoleRecorder console;
    {
        AnalysisModel *model = new AnalysisModel();
        SymArpackSolver solver(3);
        EigenAnalysis analysis(domain, *new TransformationConstraintHandler(),
                               *new DOF_Numberer(*new RCM(true)), *model, *new FrequencyAlgo(),
                               *new SymArpackSOE(solver, *model, 0.1), *new EigenIntegrator());
        EXPECT_EQ(analysis.analyze(3), -3);
    }
    EXPECT_NE(console.text().find("In SymArpackSolver: error in factorization.\n"
                                  "Warning FrequencyAlgo::solveCurrentStep() - "
                                  "the EigenSOE failed in solve().\n"),
              std::string::npos)
        << console.text();
    EXPECT_EQ(domain.getNode(1)->getEigenvectors(), nullptr);
    domain.clearAll();
}

// A chain of three whose last node carries no mass has two finite modes:
// asking for three fails the solve, with the count, and stores nothing.
TEST(EigenAnalysis, ASolverFailureFailsTheAnalysisAndStoresNothing) {
    for (Solver kind : {Solver::bandArpack, Solver::symArpack}) {
        SCOPED_TRACE(name(kind));
        Domain domain;
        buildChain(domain, 3);
        domain.getNode(3)->setMass(matrix(1, 1, {0.0}));
        ConsoleRecorder console;
        {
            EigenRun run(domain, kind, 3);
            EXPECT_EQ(run.analysis->analyze(3), -3);
        }
        const std::string solver =
            kind == Solver::bandArpack ? "BandArpackSolver" : "SymArpackSolver";
        EXPECT_NE(console.text().find("WARNING " + solver +
                                      "::solve() - 3 modes asked of a model with 2 finite modes\n"
                                      "Warning FrequencyAlgo::solveCurrentStep() - "
                                      "the EigenSOE failed in solve().\n"
                                      "EigenAnalysis::analyze() - algorithm failed\n"),
                  std::string::npos)
            << console.text();
        EXPECT_EQ(domain.getNode(1)->getEigenvectors(), nullptr);
        domain.clearAll();
    }
}

// The two-storey shear building, storey stiffnesses k1 = 200 s, k2 = 100 s
// and floor masses m1 = 2 m, m2 = m: det(K - lambda M) = 0 gives
// 2 lambda^2 - 500 (s/m) lambda + 20000 (s/m)^2 = 0, lambda = 50 s/m and
// 200 s/m; mode 1 has phi2 = 2 phi1 and m1 phi1^2 + m2 phi2^2 = 1.
void buildShearBuilding(Domain &domain, double s, double m) {
    for (int j = 0; j <= 2; j++) {
        Node *node = new Node(j, 1, double(j));
        if (j > 0)
            node->setMass(matrix(1, 1, {j == 1 ? 2.0 * m : m}));
        domain.addNode(node);
    }
    domain.addSP_Constraint(new SP_Constraint(0, 0, 0, 0.0, true));
    for (int e = 1; e <= 2; e++) {
        const double k = (e == 1 ? 200.0 : 100.0) * s;
        domain.addElement(
            new MassSpringElement(e, ids({e - 1, e}), matrix(2, 2, {k, -k, -k, k}), Matrix(2, 2)));
    }
}

// One mode leaves the Lanczos iteration room, two are found densely; in any
// units the eigenvalues are the closed form's and the shapes are normalised
// in the model's own mass.
TEST(EigenAnalysis, TheShearBuildingInAnyUnits) {
    struct Case {
        double s, m;
    };
    const Case cases[] = {{1.0, 1.0},   {1.0, 1e155},    {1.0, 1e200},
                          {1.0, 1e280}, {1.0, 1e300},    {2.9e-300, 1.0},
                          {1e300, 1.0}, {1e-150, 1e150}, {1e150, 1e-150}};
    for (Solver kind : {Solver::bandArpack, Solver::symArpack}) {
        for (const Case &c : cases) {
            for (int numModes : {1, 2}) {
                SCOPED_TRACE(name(kind));
                SCOPED_TRACE("s " + std::to_string(c.s) + ", m " + std::to_string(c.m) + ", " +
                             std::to_string(numModes) + " modes");
                Domain domain;
                buildShearBuilding(domain, c.s, c.m);
                ConsoleRecorder console;
                {
                    EigenRun run(domain, kind, numModes);
                    ASSERT_EQ(run.analysis->analyze(numModes), 0) << console.text();
                }
                const Vector &values = domain.getEigenvalues();
                const double unit = c.s / c.m;
                EXPECT_NEAR(values(0) / unit, 50.0, 50.0 * 1e-10);
                if (numModes == 2) {
                    EXPECT_NEAR(values(1) / unit, 200.0, 200.0 * 1e-10);
                }
                const double phi1 = (*domain.getNode(1)->getEigenvectors())(0, 0);
                const double phi2 = (*domain.getNode(2)->getEigenvectors())(0, 0);
                EXPECT_NEAR(phi2 / phi1, 2.0, 1e-10);
                EXPECT_NEAR(2.0 * c.m * phi1 * phi1 + c.m * phi2 * phi2, 1.0, 1e-10);
                domain.clearAll();
            }
        }
    }
}

// Five pairs of grounded springs k and 2k (k = 1 .. 5), each pair sharing
// the rank-one mass [[1, 1], [1, 1]], and two springs without mass: twelve
// equations, ten rows with mass, five finite modes. For a rank-one mass
// m v v^T, K phi = lambda m v (v^T phi) gives phi ~ K^-1 v and lambda =
// 1 / (m v^T K^-1 v) = 1 / (1/k + 1/(2k)) = 2k/3. The Lanczos basis fits
// within the rows with mass but not within the rank of M: the iteration
// gives no modes, and the dense route gives all five.
TEST(EigenAnalysis, ARankDeficientMassLeavesTheModesToTheDenseRoute) {
    for (Solver kind : {Solver::bandArpack, Solver::symArpack}) {
        SCOPED_TRACE(name(kind));
        Domain domain;
        for (int tag = 1; tag <= 12; tag++)
            domain.addNode(new Node(tag, 1, double(tag)));
        int element = 1;
        for (int p = 0; p < 5; p++) {
            const int a = 2 * p + 1, b = 2 * p + 2;
            const double k = p + 1.0;
            domain.addElement(
                new MassSpringElement(element++, ids({a}), matrix(1, 1, {k}), Matrix(1, 1)));
            domain.addElement(
                new MassSpringElement(element++, ids({b}), matrix(1, 1, {2.0 * k}), Matrix(1, 1)));
            domain.addElement(new MassSpringElement(element++, ids({a, b}), Matrix(2, 2),
                                                    matrix(2, 2, {1, 1, 1, 1})));
        }
        for (int tag = 11; tag <= 12; tag++)
            domain.addElement(
                new MassSpringElement(element++, ids({tag}), matrix(1, 1, {7.0}), Matrix(1, 1)));
        ConsoleRecorder console;
        {
            EigenRun run(domain, kind, 5);
            ASSERT_EQ(run.analysis->analyze(5), 0) << console.text();
        }
        EXPECT_NE(console.text().find("the Lanczos iteration gave no modes"), std::string::npos)
            << console.text();
        const Vector &values = domain.getEigenvalues();
        for (int p = 0; p < 5; p++) {
            EXPECT_NEAR(values(p), 2.0 * (p + 1.0) / 3.0, 1e-12) << p;
            // phi = c (1/k, 1/(2k)) with (phi_a + phi_b)^2 = 1.
            const double phiA = (*domain.getNode(2 * p + 1)->getEigenvectors())(0, p);
            const double phiB = (*domain.getNode(2 * p + 2)->getEigenvectors())(0, p);
            EXPECT_NEAR(phiA / phiB, 2.0, 1e-10) << p;
            EXPECT_NEAR((phiA + phiB) * (phiA + phiB), 1.0, 1e-10) << p;
        }
        domain.clearAll();
    }
}

// Eigenvalues of 1e600 and 1e-600 are solved for in scaled units but no
// double holds them: the solve fails, with the solver's message, and the
// nodes keep no shape.
TEST(EigenAnalysis, AnEigenvalueNoDoubleHoldsIsRefused) {
    for (Solver kind : {Solver::bandArpack, Solver::symArpack}) {
        for (double s : {1e300, 1e-300}) {
            for (int numModes : {1, 2}) {
                SCOPED_TRACE(name(kind));
                SCOPED_TRACE(s);
                SCOPED_TRACE(numModes);
                Domain domain;
                buildShearBuilding(domain, s, 1.0 / s);
                ConsoleRecorder console;
                {
                    EigenRun run(domain, kind, numModes);
                    EXPECT_EQ(run.analysis->analyze(numModes), -3);
                }
                EXPECT_NE(console.text().find("::solve() - the eigenvalue of mode 1 lies beyond "
                                              "what a double holds: "),
                          std::string::npos)
                    << console.text();
                EXPECT_EQ(domain.getNode(1)->getEigenvectors(), nullptr);
                domain.clearAll();
            }
        }
    }
}

TEST(EigenAnalysis, AModelWithoutElementsFailsBeforeTheSolver) {
    Domain domain;
    domain.addNode(new Node(1, 1, 0.0));
    ConsoleRecorder console;
    EigenRun run(domain, Solver::bandArpack, 1);
    EXPECT_EQ(run.analysis->analyze(1), -1);
    EXPECT_NE(console.text().find("EigenAnalysis::analyze() - domainChanged failed\n"),
              std::string::npos);
    domain.clearAll();
}

TEST(EigenAnalysis, ReplacingPiecesIsNotSupported) {
    Domain domain;
    EigenRun run(domain, Solver::bandArpack, 1);
    ConsoleRecorder console;
    FrequencyAlgo algorithm;
    EigenIntegrator integrator;
    EXPECT_EQ(run.analysis->setAlgorithm(algorithm), 0);
    EXPECT_EQ(run.analysis->setIntegrator(integrator), 0);
    EXPECT_EQ(console.text(), "EigenAnalysis::setAlgorithm() - does nothing yet\n"
                              "EigenAnalysis::setIntegrator() - does nothing yet\n");
}

// An eigen system that refuses the stiffness of one element.
class RefusingSOE : public EigenSOE {
public:
    explicit RefusingSOE(EigenSystemSolver &solver) : EigenSOE(solver, 97) {}
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    int addA(const Matrix &, const ID &id, double) override {
        added++;
        return id.Size() > 0 && id(0) == refused ? -1 : 0;
    }
    int addM(const Matrix &, const ID &, double) override { return 0; }
    int setSize(Graph &) override { return 0; }
    void zeroA() override {}
    void zeroM() override {}
    int refused = -99;
    int added = 0;
};

TEST(EigenIntegrator, AFailedAdditionIsReportedAndTheOthersGoOn) {
    Domain domain;
    buildChain(domain, 3);
    SymBandEigenSolver solver;
    RefusingSOE system(solver);
    AnalysisModel model;
    EigenIntegrator integrator;
    TransformationConstraintHandler handler;
    DOF_Numberer numberer(*new RCM(true));
    model.setLinks(domain);
    handler.setLinks(domain, model, integrator);
    numberer.setLinks(model);
    integrator.setLinks(model, system);
    ASSERT_GE(handler.handle(), 0);
    ASSERT_GE(numberer.numberDOF(-1), 0);
    // Element 3 joins nodes 2 and 3: its first number is node 2's.
    system.refused = domain.getNode(2)->getDOF_Group()->getID()(0);

    ConsoleRecorder console;
    EXPECT_EQ(integrator.formK(), -2);
    EXPECT_EQ(system.added, 3);
    EXPECT_NE(console.text().find("WARNING EigenIntegrator::formK - failed in addA for ID "),
              std::string::npos);

    EigenIntegrator unlinked;
    console.clear();
    EXPECT_EQ(unlinked.formM(), -1);
    EXPECT_EQ(console.text(),
              "WARNING EigenIntegrator::formM - no AnalysisModel or EigenSOE has been set\n");
    handler.clearAll();
    model.clearAll();
    domain.clearAll();
}

} // namespace
