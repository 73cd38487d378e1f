#include "analysis/CTestRelativeNormUnbalance.h"

#include <cmath>

#include "analysis/EquiSolnAlgo.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "output/ObjectChannel.h"

CTestRelativeNormUnbalance::CTestRelativeNormUnbalance(double theTol, int maxIter, int thePrintFlag)
    : ConvergenceTest(4), theSOE(nullptr), tol(theTol), maxNumIter(maxIter), currentIter(0),
      printFlag(thePrintFlag), norms(maxIter >= 0 ? maxIter + 1 : 1), norm0(0.0) {}

CTestRelativeNormUnbalance::~CTestRelativeNormUnbalance() = default;

ConvergenceTest *CTestRelativeNormUnbalance::getCopy(int iterations) {
    CTestRelativeNormUnbalance *copy = new CTestRelativeNormUnbalance(tol, iterations, printFlag);
    copy->theSOE = theSOE;
    return copy;
}

int CTestRelativeNormUnbalance::setEquiSolnAlgo(EquiSolnAlgo &theAlgorithm) {
    theSOE = theAlgorithm.getSystem();
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestRelativeNormUnbalance::setEquiSolnAlgo - no SOE\n";
        return -1;
    }
    return 0;
}

int CTestRelativeNormUnbalance::start() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestRelativeNormUnbalance::test() - no SOE returning true\n";
        return -1;
    }
    norms.Zero();
    currentIter = 1;
    norm0 = theSOE->getB().Norm();
    if (maxNumIter >= 1)
        norms(0) = norm0;
    return 0;
}

int CTestRelativeNormUnbalance::test() {
    if (theSOE == nullptr)
        return -2;
    if (currentIter == 0) {
        *consoleStream << "WARNING: CTestNormDisp::test() - start() was never invoked.\n";
        return -2;
    }

    const Vector &x = theSOE->getX();
    const Vector &b = theSOE->getB();
    double norm = b.Norm();
    if (currentIter <= maxNumIter)
        norms(currentIter) = norm;
    double ratio = norm0 != 0.0 ? norm / norm0 : norm;

    if (printFlag == 1) {
        *consoleStream << "\t CTestRelativeNormUnbalance::test() - iteration: " << currentIter
                       << " norm: " << ratio * norm0 << " norm0: " << norm0
                       << " current ratio (|dR|/|dR0|): " << ratio << " (max: " << tol << ")\n";
    } else if (printFlag == 4) {
        *consoleStream << "\t CTestRelativeNormUnbalance::test() - iteration: " << currentIter
                       << " current ratio (|dR|/|dR0|): " << ratio << " (max: " << tol << ")\n";
        *consoleStream << " Norm deltaX: " << x.Norm() << "  Norm deltaR: " << norm << "\n";
        *consoleStream << "deltaX: " << x << "deltaR: " << b;
    }

    // A ratio that is not a number cannot become one again: the step fails.
    if (ratio > tol || !std::isfinite(ratio)) {
        if (printFlag == 5 && currentIter >= maxNumIter && std::isfinite(ratio)) {
            *consoleStream << "WARNING: CTestUnbalanceIncr::test() - failed to converge but "
                              "going on - "
                           << " current ratio (dR/dR0): " << ratio << " (max: " << tol << ")\n";
            *consoleStream << " Norm deltaX: " << x.Norm() << "  Norm deltaR: " << norm << "\n";
            return currentIter;
        }
        if (currentIter < maxNumIter && std::isfinite(ratio)) {
            currentIter++;
            return -1;
        }
        *consoleStream << "WARNING: CTestRelativeNormUnbalance::test() - failed to converge \n";
        *consoleStream << "after: " << currentIter << " iterations\n";
        currentIter++;
        return -2;
    }

    if (printFlag == 1) {
        *consoleStream << "\n";
    } else if (printFlag == 2) {
        *consoleStream << "\t CTestRelativeNormUnbalance::test() - iteration: " << currentIter
                       << " last ratio (|dR|/|dR0|): " << ratio << " (max: " << tol << ")\n";
    }
    return currentIter;
}

int CTestRelativeNormUnbalance::getNumIterations() {
    return currentIter;
}

int CTestRelativeNormUnbalance::getMaxIterations() {
    return maxNumIter;
}

double CTestRelativeNormUnbalance::getIterationRatio() {
    return static_cast<double>(currentIter) / maxNumIter;
}

const Vector &CTestRelativeNormUnbalance::getNormHistory() {
    return norms;
}

int CTestRelativeNormUnbalance::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(2);
    data(0) = tol;
    data(1) = maxNumIter;
    int result = theChannel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << "CTestRelativeNormUnbalance::sendSelf() - failed to send data\n";
    return result;
}

int CTestRelativeNormUnbalance::recvSelf(int commitTag, ObjectChannel &theChannel,
                                         FEM_ObjectBroker &) {
    Vector data(2);
    int result = theChannel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "CTestRelativeNormUnbalance::sendSelf() - failed to send data\n";
        tol = 1.0e-8;
        maxNumIter = 25;
        return result;
    }
    tol = data(0);
    maxNumIter = static_cast<int>(data(1));
    norms = Vector(maxNumIter >= 0 ? maxNumIter + 1 : 1);
    return result;
}
