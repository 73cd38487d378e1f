#include "analysis/CTestRelativeNormDispIncr.h"

#include <cmath>

#include "analysis/EquiSolnAlgo.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "output/ObjectChannel.h"

CTestRelativeNormDispIncr::CTestRelativeNormDispIncr(double theTol, int maxIter, int thePrintFlag)
    : ConvergenceTest(5), theSOE(nullptr), tol(theTol), maxNumIter(maxIter), currentIter(0),
      printFlag(thePrintFlag), norms(maxIter > 0 ? maxIter : 0), norm0(0.0) {}

CTestRelativeNormDispIncr::~CTestRelativeNormDispIncr() = default;

ConvergenceTest *CTestRelativeNormDispIncr::getCopy(int iterations) {
    CTestRelativeNormDispIncr *copy = new CTestRelativeNormDispIncr(tol, iterations, printFlag);
    copy->theSOE = theSOE;
    return copy;
}

int CTestRelativeNormDispIncr::setEquiSolnAlgo(EquiSolnAlgo &theAlgorithm) {
    theSOE = theAlgorithm.getSystem();
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestRelativeNormDisp::setEquiSolnAlgo() - no SOE\n";
        return -1;
    }
    return 0;
}

int CTestRelativeNormDispIncr::start() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestRelativeNormDispIncr::test() - no SOE returning true\n";
        return -1;
    }
    norms.Zero();
    currentIter = 1;
    norm0 = 0.0;
    return 0;
}

int CTestRelativeNormDispIncr::test() {
    if (theSOE == nullptr)
        return -2;
    if (currentIter == 0) {
        *consoleStream << "WARNING: CTestRelativeNormDisp::test() - start() was never invoked.\n";
        return -2;
    }

    const Vector &x = theSOE->getX();
    const Vector &b = theSOE->getB();
    double norm = x.Norm();
    if (currentIter <= maxNumIter)
        norms(currentIter - 1) = norm;

    if (currentIter == 1 && std::isfinite(norm)) {
        norm0 = norm;
        currentIter = 2;
        return -1;
    }
    double ratio = norm0 != 0.0 ? norm / norm0 : norm;

    if (printFlag == 1) {
        *consoleStream << "\t CTestRelativeNormDispIncr::test() - iteration: " << currentIter
                       << " last ratio (|dR|/|dR1|): " << ratio << " (max: " << tol << ")\n";
    } else if (printFlag == 4) {
        *consoleStream << "\t CTestRelativeNormDispIncr::test() - iteration: " << currentIter
                       << " current ratio (|dR|/|dR1|): " << ratio << " (max: " << tol << ")\n";
        *consoleStream << " Norm deltaX: " << norm << "  Norm deltaR: " << b.Norm() << "\n";
        *consoleStream << "deltaX: " << x << "deltaR: " << b;
    }

    // A ratio that is not a number cannot become one again: the step fails.
    if (ratio > tol || !std::isfinite(ratio)) {
        if (printFlag == 5 && currentIter >= maxNumIter && std::isfinite(ratio)) {
            *consoleStream << "WARNING: CTestDispIncr::test() - failed to converge but going on - "
                           << " current ratio (|dR|/|dR1|): " << ratio << " (max: " << tol << ")\n";
            *consoleStream << " Norm deltaX: " << norm << "  Norm deltaR: " << b.Norm() << "\n";
            return currentIter;
        }
        if (currentIter < maxNumIter && std::isfinite(ratio)) {
            currentIter++;
            return -1;
        }
        *consoleStream << "WARNING: CTestDispIncr::test() - failed to converge \n";
        *consoleStream << "after: " << currentIter << " iterations\n";
        currentIter++;
        return -2;
    }

    if (printFlag == 1) {
        *consoleStream << "\n";
    } else if (printFlag == 2) {
        *consoleStream << "\t CTestRelativeNormDispIncr::test() - iteration: " << currentIter
                       << " current ratio (|dR|/|dR1|): " << ratio << " (max: " << tol << ")\n";
    }
    return currentIter;
}

int CTestRelativeNormDispIncr::getNumIterations() {
    return currentIter;
}

int CTestRelativeNormDispIncr::getMaxIterations() {
    return maxNumIter;
}

double CTestRelativeNormDispIncr::getIterationRatio() {
    return static_cast<double>(currentIter) / maxNumIter;
}

const Vector &CTestRelativeNormDispIncr::getNormHistory() {
    return norms;
}

int CTestRelativeNormDispIncr::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(2);
    data(0) = tol;
    data(1) = maxNumIter;
    int result = theChannel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << "CTestRelativeNormDispIncr::sendSelf() - failed to send data\n";
    return result;
}

int CTestRelativeNormDispIncr::recvSelf(int commitTag, ObjectChannel &theChannel,
                                        FEM_ObjectBroker &) {
    Vector data(2);
    int result = theChannel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "CTestRelativeNormDispIncr::sendSelf() - failed to send data\n";
        tol = 1.0e-8;
        maxNumIter = 25;
        return result;
    }
    tol = data(0);
    maxNumIter = static_cast<int>(data(1));
    norms = Vector(maxNumIter > 0 ? maxNumIter : 0);
    return result;
}
