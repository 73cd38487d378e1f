#include "analysis/CTestNormDispIncr.h"

#include <cmath>

#include "analysis/EquiSolnAlgo.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "output/ObjectChannel.h"

CTestNormDispIncr::CTestNormDispIncr()
    : ConvergenceTest(2), theSOE(nullptr), tol(0.0), maxNumIter(0), currentIter(0), printFlag(0),
      norms(1) {}

CTestNormDispIncr::CTestNormDispIncr(double theTol, int maxIter, int thePrintFlag)
    : ConvergenceTest(2), theSOE(nullptr), tol(theTol), maxNumIter(maxIter), currentIter(0),
      printFlag(thePrintFlag), norms(maxIter > 0 ? maxIter : 0) {}

CTestNormDispIncr::~CTestNormDispIncr() = default;

ConvergenceTest *CTestNormDispIncr::getCopy(int iterations) {
    CTestNormDispIncr *copy = new CTestNormDispIncr(tol, iterations, printFlag);
    copy->theSOE = theSOE;
    return copy;
}

int CTestNormDispIncr::setEquiSolnAlgo(EquiSolnAlgo &theAlgorithm) {
    theSOE = theAlgorithm.getSystem();
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestNormDisp::setEquiSolnAlgo() - no SOE\n";
        return -1;
    }
    return 0;
}

int CTestNormDispIncr::start() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestNormDispIncr::test() - no SOE returning true\n";
        return -1;
    }
    norms.Zero();
    currentIter = 1;
    return 0;
}

int CTestNormDispIncr::test() {
    if (theSOE == nullptr)
        return -2;
    if (currentIter == 0) {
        *consoleStream << "WARNING: CTestNormDisp::test() - start() was never invoked.\n";
        return -2;
    }

    const Vector &x = theSOE->getX();
    const Vector &b = theSOE->getB();
    double norm = x.Norm();
    if (currentIter <= maxNumIter)
        norms(currentIter - 1) = norm;

    if (printFlag == 1) {
        *consoleStream << "\t CTestNormDispIncr::test() - iteration: " << currentIter
                       << " current Norm: " << norm << " (max: " << tol
                       << " residual Norm: " << b.Norm() << ")\n";
    } else if (printFlag == 4) {
        *consoleStream << "\t CTestNormDispIncr::test() - iteration: " << currentIter
                       << " current Norm: " << norm << " (max: " << tol << ")\n";
        *consoleStream << " Norm deltaX: " << norm << "  Norm deltaR: " << b.Norm() << "\n";
        *consoleStream << "deltaX: " << x << "deltaR: " << b;
    }

    // A norm that is not a number cannot become one again: the step fails.
    if (norm > tol || !std::isfinite(norm)) {
        if (printFlag == 5 && currentIter >= maxNumIter && std::isfinite(norm)) {
            *consoleStream << "WARNING: CTestDispIncr::test() - failed to converge but going on - "
                           << " current Norm: " << norm << " (max: " << tol
                           << " residual Norm: " << b.Norm() << ")\n";
            return currentIter;
        }
        if (currentIter < maxNumIter && std::isfinite(norm)) {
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
        *consoleStream << "\t CTestNormDispIncr::test() - iteration: " << currentIter
                       << " current Norm: " << norm << " (max: " << tol
                       << " residual Norm: " << b.Norm() << ")\n";
    }
    return currentIter;
}

int CTestNormDispIncr::getNumIterations() {
    return currentIter;
}

int CTestNormDispIncr::getMaxIterations() {
    return maxNumIter;
}

double CTestNormDispIncr::getIterationRatio() {
    return static_cast<double>(currentIter) / maxNumIter;
}

const Vector &CTestNormDispIncr::getNormHistory() {
    return norms;
}

int CTestNormDispIncr::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(2);
    data(0) = tol;
    data(1) = maxNumIter;
    int result = theChannel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << "CTestNormDispIncr::sendSelf() - failed to send data\n";
    return result;
}

int CTestNormDispIncr::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(2);
    int result = theChannel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "CTestNormDispIncr::sendSelf() - failed to send data\n";
        tol = 1.0e-8;
        maxNumIter = 25;
        return result;
    }
    tol = data(0);
    maxNumIter = static_cast<int>(data(1));
    norms = Vector(maxNumIter > 0 ? maxNumIter : 0);
    return result;
}
