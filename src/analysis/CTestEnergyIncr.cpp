#include "analysis/CTestEnergyIncr.h"

#include <cmath>

#include "analysis/EquiSolnAlgo.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "output/ObjectChannel.h"

CTestEnergyIncr::CTestEnergyIncr()
    : ConvergenceTest(3), theSOE(nullptr), tol(0.0), maxNumIter(0), currentIter(0), printFlag(0),
      norms(1) {}

CTestEnergyIncr::CTestEnergyIncr(double theTol, int maxIter, int thePrintFlag)
    : ConvergenceTest(3), theSOE(nullptr), tol(theTol), maxNumIter(maxIter), currentIter(0),
      printFlag(thePrintFlag), norms(maxIter > 0 ? maxIter : 0) {}

CTestEnergyIncr::~CTestEnergyIncr() = default;

ConvergenceTest *CTestEnergyIncr::getCopy(int iterations) {
    CTestEnergyIncr *copy = new CTestEnergyIncr(tol, iterations, printFlag);
    copy->theSOE = theSOE;
    return copy;
}

int CTestEnergyIncr::setEquiSolnAlgo(EquiSolnAlgo &theAlgorithm) {
    theSOE = theAlgorithm.getSystem();
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestEnergyIncr::setEquiSolnAlgo - no SOE\n";
        return -1;
    }
    return 0;
}

int CTestEnergyIncr::start() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING: CTestEnergyIncr::test() - no SOE returning true\n";
        return -1;
    }
    norms.Zero();
    currentIter = 1;
    return 0;
}

int CTestEnergyIncr::test() {
    if (theSOE == nullptr)
        return -2;
    if (currentIter == 0) {
        *consoleStream << "WARNING: CTestEnergyIncr::test() - start() was never invoked.\n";
        return -2;
    }

    const Vector &x = theSOE->getX();
    const Vector &b = theSOE->getB();
    double product = 0.5 * std::fabs(x ^ b);
    if (currentIter <= maxNumIter)
        norms(currentIter - 1) = product;

    if (printFlag == 1) {
        *consoleStream << "CTestEnergyIncr::test() - iteration: " << currentIter
                       << " current Product: " << product << " (max: " << tol << ")\n";
    } else if (printFlag == 4) {
        *consoleStream << "CTestEnergyIncr::test() - iteration: " << currentIter
                       << " current Product: " << product << " (max: " << tol << ")\n";
        *consoleStream << " Norm deltaX: " << x.Norm() << "  Norm deltaR: " << b.Norm() << "\n";
        *consoleStream << "deltaX: " << x << " deltaR: " << b;
    }

    // A value that is not a number cannot become one again: the step fails.
    if (product > tol || !std::isfinite(product)) {
        if (printFlag == 5 && currentIter >= maxNumIter && std::isfinite(product)) {
            *consoleStream << "WARNING: CTestEnergyIncr::test() - failed to converge but goin on - "
                           << " current Product: " << product << " (max: " << tol << ")\n";
            *consoleStream << " Norm deltaX: " << x.Norm() << "  Norm deltaR: " << b.Norm() << "\n";
            return currentIter;
        }
        if (currentIter < maxNumIter && std::isfinite(product)) {
            currentIter++;
            return -1;
        }
        *consoleStream << "WARNING: CTestEnergyIncr::test() - failed to converge \n";
        *consoleStream << "after: " << currentIter << " iterations\n";
        currentIter++;
        return -2;
    }

    if (printFlag == 1) {
        *consoleStream << "\n";
    } else if (printFlag == 2) {
        *consoleStream << "CTestEnergyIncr::test() - iteration: " << currentIter
                       << " last incr: " << product << " (max permissable: " << tol << ")\n";
    }
    return currentIter;
}

int CTestEnergyIncr::getNumIterations() {
    return currentIter;
}

int CTestEnergyIncr::getMaxIterations() {
    return maxNumIter;
}

double CTestEnergyIncr::getIterationRatio() {
    return static_cast<double>(currentIter) / maxNumIter;
}

const Vector &CTestEnergyIncr::getNormHistory() {
    return norms;
}

int CTestEnergyIncr::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(2);
    data(0) = tol;
    data(1) = maxNumIter;
    int result = theChannel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << "CTestEnergyIncr::sendSelf() - failed to send data\n";
    return result;
}

int CTestEnergyIncr::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(2);
    int result = theChannel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "CTestEnergyIncr::sendSelf() - failed to send data\n";
        tol = 1.0e-8;
        maxNumIter = 25;
        return result;
    }
    tol = data(0);
    maxNumIter = static_cast<int>(data(1));
    norms = Vector(maxNumIter > 0 ? maxNumIter : 0);
    return result;
}
