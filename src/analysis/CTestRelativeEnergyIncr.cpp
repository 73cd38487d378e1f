#include "analysis/CTestRelativeEnergyIncr.h"

#include <cmath>

#include "analysis/EquiSolnAlgo.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "output/ObjectChannel.h"

CTestRelativeEnergyIncr::CTestRelativeEnergyIncr(double theTol, int maxIter, int thePrintFlag)
    : ConvergenceTest(6), theSOE(nullptr), tol(theTol), maxNumIter(maxIter), currentIter(0),
      printFlag(thePrintFlag), norms(maxIter > 0 ? maxIter : 0), norm0(0.0) {}

CTestRelativeEnergyIncr::~CTestRelativeEnergyIncr() = default;

ConvergenceTest *CTestRelativeEnergyIncr::getCopy(int iterations) {
    CTestRelativeEnergyIncr *copy = new CTestRelativeEnergyIncr(tol, iterations, printFlag);
    copy->theSOE = theSOE;
    return copy;
}

int CTestRelativeEnergyIncr::setEquiSolnAlgo(EquiSolnAlgo &theAlgorithm) {
    theSOE = theAlgorithm.getSystem();
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestRelativeEnergyIncr::setEquiSolnAlgo - no SOE\n";
        return -1;
    }
    return 0;
}

int CTestRelativeEnergyIncr::start() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestRelativeEnergyIncr::test() - no SOE returning true\n";
        return -1;
    }
    norms.Zero();
    currentIter = 1;
    norm0 = 0.0;
    return 0;
}

int CTestRelativeEnergyIncr::test() {
    if (theSOE == nullptr)
        return -2;
    if (currentIter == 0) {
        *consoleStream << "WARNING: CTestRelativeEnergyIncr::test() - start() was never invoked.\n";
        return -2;
    }

    const Vector &x = theSOE->getX();
    const Vector &b = theSOE->getB();
    double product = 0.5 * std::fabs(x ^ b);
    if (currentIter <= maxNumIter)
        norms(currentIter - 1) = product;

    if (currentIter == 1 && std::isfinite(product)) {
        norm0 = product;
        currentIter = 2;
        return -1;
    }
    double ratio = norm0 != 0.0 ? product / norm0 : product;

    if (printFlag == 1 || printFlag == 4) {
        *consoleStream << "CTestRelativeEnergyIncr::test() - iteration: " << currentIter
                       << " current ratio (dX.dR/dX1.dR1): " << ratio << " (max: " << tol << ")\n";
    }
    if (printFlag == 4) {
        *consoleStream << " Norm deltaX: " << x.Norm() << "  Norm deltaR: " << b.Norm() << "\n";
        *consoleStream << "deltaX: " << x << " deltaR: " << b;
    }

    // A ratio that is not a number cannot become one again: the step fails.
    if (ratio > tol || !std::isfinite(ratio)) {
        if (printFlag == 5 && currentIter >= maxNumIter && std::isfinite(ratio)) {
            *consoleStream << "WARNING: CTestRelativeEnergyIncr::test() - failed to converge but "
                              "goin on - "
                           << " current ratio (dX.dR/dX1.dR1): " << ratio << " (max: " << tol
                           << ")\n";
            *consoleStream << " Norm deltaX: " << x.Norm() << "  Norm deltaR: " << b.Norm() << "\n";
            return currentIter;
        }
        if (currentIter < maxNumIter && std::isfinite(ratio)) {
            currentIter++;
            return -1;
        }
        *consoleStream << "WARNING: CTestRelativeEnergyIncr::test() - failed to converge \n";
        *consoleStream << "after: " << currentIter << " iterations\n";
        currentIter++;
        return -2;
    }

    if (printFlag == 1) {
        *consoleStream << "\n";
    } else if (printFlag == 2) {
        *consoleStream << "CTestRelativeEnergyIncr::test() - iteration: " << currentIter
                       << " last ratio (dX.dR/dX1.dR1): " << ratio << " (max: " << tol << ")\n";
    }
    return currentIter;
}

int CTestRelativeEnergyIncr::getNumIterations() {
    return currentIter;
}

int CTestRelativeEnergyIncr::getMaxIterations() {
    return maxNumIter;
}

double CTestRelativeEnergyIncr::getIterationRatio() {
    return static_cast<double>(currentIter) / maxNumIter;
}

const Vector &CTestRelativeEnergyIncr::getNormHistory() {
    return norms;
}

int CTestRelativeEnergyIncr::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(2);
    data(0) = tol;
    data(1) = maxNumIter;
    int result = theChannel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << "CTestRelativeEnergyIncr::sendSelf() - failed to send data\n";
    return result;
}

int CTestRelativeEnergyIncr::recvSelf(int commitTag, ObjectChannel &theChannel,
                                      FEM_ObjectBroker &) {
    Vector data(2);
    int result = theChannel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "CTestRelativeEnergyIncr::sendSelf() - failed to send data\n";
        tol = 1.0e-8;
        maxNumIter = 25;
        return result;
    }
    tol = data(0);
    maxNumIter = static_cast<int>(data(1));
    norms = Vector(maxNumIter > 0 ? maxNumIter : 0);
    return result;
}
