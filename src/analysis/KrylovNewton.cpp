/*
 * Solves a nonlinear step by Newton iterations that share one tangent for a cycle and improve each
 * solution from the earlier ones. After the first unbalance and tangent, each pass solves,
 * combines in leastSquares, updates the model, forms the new unbalance and tests it. The index k
 * is the place within the cycle: leastSquares(k) reads slots 0 to k - 1 and writes slot k, so the
 * slots must be filled in order from 0 after each new tangent.
 */
#include "analysis/KrylovNewton.h"

#include <algorithm>
#include <cstddef>

#include "analysis/ConvergenceTest.h"
#include "analysis/IncrementalIntegrator.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"

extern "C" {
// Fortran takes its arguments by address; the trailing transLength is the hidden length of the
// character argument and goes by value.
void dgels_(const char *trans, const int *m, const int *n, const int *nrhs, double *a,
            const int *lda, double *b, const int *ldb, double *work, const int *lwork, int *info,
            std::size_t transLength);
}

namespace {
const char *const head = "WARNING KrylovNewton::solveCurrentStep() -";
const char *const testHead = "KrylovNewton::solveCurrentStep() -";
} // namespace

KrylovNewton::KrylovNewton(ConvergenceTest &test, int kind, int dimension)
    : EquiSolnAlgo(classTags::algorithm::KrylovNewton), theTest(&test), tangentKind(kind),
      lsqWorkSize(0), numEquations(0), maxDimension(dimension < 0 ? 0 : dimension) {}

KrylovNewton::~KrylovNewton() = default;

void KrylovNewton::setTest(ConvergenceTest &test) {
    theTest = &test;
}

ConvergenceTest *KrylovNewton::getTest() {
    return theTest;
}

int KrylovNewton::solveCurrentStep() {
    if (!linksAndTestSet(theTest, "KrylovNewton"))
        return -5;
    LinearSOE *theSOE = getSystem();
    IncrementalIntegrator *theIntegrator = getIntegrator();

    int n = theSOE->getNumEqn();
    // A model with fewer equations than the subspace has no use for the
    // rest of it, now or later.
    if (n < maxDimension)
        maxDimension = n;
    // The vectors have one slot more than maxDimension because k runs from 0 to maxDimension
    // inclusive. Testing their size as well makes the first call allocate even if the equation
    // count already matches.
    if (n != numEquations || directions.size() != static_cast<std::size_t>(maxDimension) + 1) {
        numEquations = n;
        directions.assign(maxDimension + 1, Vector(n));
        directionImages.assign(maxDimension + 1, Vector(n));
        lsqMatrix.assign(static_cast<std::size_t>(maxDimension) * n, 0.0);
        lsqRhs.assign(std::max(n, maxDimension), 0.0);
        // DGELS with one right-hand side needs twice the smaller matrix dimension: 100 equations
        // and a subspace of 3 give 6. With a subspace of 0, k never passes 0 and DGELS is not
        // called.
        lsqWorkSize = 2 * std::min(n, maxDimension);
        lsqWork.assign(std::max(lsqWorkSize, 1), 0.0);
    }

    int result = startTest(*theTest, testHead);
    if (result == 0)
        result = unbalanceStep(head);
    if (result == 0)
        result = tangentStep(tangentKind, head);
    if (result < 0)
        return result;

    int k = 0;
    for (int iteration = 1;; iteration++) {
        // For maxDimension 3, k takes the values 0, 1, 2 and 3 under one tangent; at 4 a new
        // tangent is formed and the cycle restarts. The unbalance is already current from the
        // previous pass.
        if (k > maxDimension) {
            if (theIntegrator->formTangent(tangentKind) < 0) {
                *consoleStream << head << "the Integrator failed to produce new formTangent()\n";
                return -1;
            }
            k = 0;
        }
        if (theSOE->solve() < 0) {
            *consoleStream << head << "the LinearSysOfEqn failed in solve()\n";
            return -3;
        }
        if (leastSquares(k) < 0) {
            *consoleStream << head << "the Integrator failed in leastSquares()\n";
            return -1;
        }
        if (theIntegrator->update(directions[k]) < 0) {
            *consoleStream << head << "the Integrator failed in update()\n";
            return -4;
        }
        result = unbalanceStep(head);
        if (result < 0)
            return result;

        // A result of -1 means go on. The loop has no limit of its own, so the test must end it.
        int testResult = theTest->test();
        record(iteration);
        k++;
        if (testResult != -1)
            return testOutcome(testResult, testHead);
    }
}

int KrylovNewton::leastSquares(int k) {
    const Vector &x = getSystem()->getX();
    int n = numEquations;
    Vector &direction = directions[k];
    Vector &image = directionImages[k];
    for (int i = 0; i < n; i++) {
        direction(i) = x(i);
        image(i) = x(i);
    }
    // The first solution of a cycle has nothing to combine with and is used as it is. Later on,
    // slot k - 1 still holds the previous raw solution, which is why the subtraction below turns
    // it into a difference: at k = 2 the images are x0 - x1 and x1 - x2.
    if (k == 0)
        return 0;

    // The last image becomes the difference of the last two solutions.
    directionImages[k - 1] -= image;

    // DGELS overwrites its matrix, so all k columns are copied again on each call.
    for (int j = 0; j < k; j++) {
        const Vector &column = directionImages[j];
        double *into = lsqMatrix.data() + static_cast<std::size_t>(j) * n;
        for (int i = 0; i < n; i++)
            into[i] = column(i);
    }
    for (int i = 0; i < n; i++)
        lsqRhs[i] = x(i);

    int columns = k;
    int oneRhs = 1;
    int ldA = n;
    int ldB = std::max(n, k);
    int info = 0;
    dgels_("N", &n, &columns, &oneRhs, lsqMatrix.data(), &ldA, lsqRhs.data(), &ldB, lsqWork.data(),
           &lsqWorkSize, &info, 1);
    if (info < 0) {
        *consoleStream << "WARNING KrylovNewton::leastSquares() - \n"
                       << "error code " << info << " returned by LAPACK dgels\n";
        return info;
    }

    // The first k entries of lsqRhs now hold the coefficients. For one equation with x0 = 1 and x1
    // = 0.5, the image is 0.5 and c is 1, so the direction becomes 0.5 + 1 - 0.5 = 1, the secant
    // step.
    for (int j = 0; j < k; j++) {
        double c = lsqRhs[j];
        direction.addVector(1.0, directions[j], c);
        direction.addVector(1.0, directionImages[j], -c);
    }
    return 0;
}

// The dimension shown may be lower than the one given to the constructor, since a solve cuts it
// down to the number of equations.
void KrylovNewton::Print(MessageStream &s, int) {
    s << "KrylovNewton"
      << "\n\tMax subspace dimension: " << maxDimension
      << "\n\tNumber of equations: " << numEquations << "\n";
}

int KrylovNewton::sendSelf(int, ObjectChannel &) {
    return -1;
}

int KrylovNewton::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}
