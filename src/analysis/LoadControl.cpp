/*
 * Advances a static analysis by raising the load factor, then adds each solved correction to the
 * displacements. newStep() sets the increment from the iteration count of the previous step and
 * applies the load; update() then runs once per iteration and counts the successful ones. That
 * count is the link between steps, so newStep() must use it before clearing it.
 */
#include "analysis/LoadControl.h"

#include "analysis/AnalysisModel.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/LinearSOE.h"
#include "persistence/ObjectChannel.h"

// The last-step count starts equal to the desired count, so their ratio is 1 and the first step
// uses dLambda unless the limits clamp it.
LoadControl::LoadControl(double dLambda, int numIncr, double minLambda, double maxLambda)
    : StaticIntegrator(classTags::integrator::LoadControl), deltaLambda(dLambda),
      specNumIncr(numIncr), numIncrLastStep(numIncr), dLambdaMin(minLambda), dLambdaMax(maxLambda),
      initialDeltaLambda(dLambda) {
    if (numIncr == 0) {
        *consoleStream << "WARNING LoadControl::LoadControl() - numIncr set to 0, 1 assumed\n";
        specNumIncr = 1.0;
        numIncrLastStep = 1.0;
    }
}

LoadControl::~LoadControl() = default;

int LoadControl::newStep() {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        *consoleStream << "LoadControl::newStep() - no associated AnalysisModel\n";
        return -1;
    }

    // With an increment of 0.1, 4 desired iterations and 8 taken, the new increment is 0.1 * 4 / 8
    // = 0.05 before clamping. The result replaces deltaLambda, so adaptations build on one
    // another.
    deltaLambda =
        adaptedIncrement(deltaLambda, specNumIncr, numIncrLastStep, dLambdaMin, dLambdaMax);

    double currentLambda = theModel->getCurrentDomainTime();
    theModel->applyLoadDomain(currentLambda + deltaLambda);

    // Cleared only after the adaptation above has read it; update() counts afresh from here.
    numIncrLastStep = 0.0;
    return 0;
}

int LoadControl::revertToStart() {
    deltaLambda = initialDeltaLambda;
    // Makes the ratio 1 again, so the first step after a restart is not scaled by the previous
    // run.
    numIncrLastStep = specNumIncr;
    return 0;
}

int LoadControl::update(const Vector &deltaU) {
    AnalysisModel *theModel = getAnalysisModel();
    LinearSOE *theSOE = getLinearSOE();
    if (theModel == nullptr || theSOE == nullptr) {
        *consoleStream << "WARNING LoadControl::update() "
                       << "No AnalysisModel or LinearSOE has been set\n";
        return -1;
    }

    // The trial displacements must be in the model before updateDomain() works out the state that
    // belongs to them.
    theModel->incrDisp(deltaU);
    if (theModel->updateDomain() < 0) {
        *consoleStream << "LoadControl::update - model failed to update for new dU\n";
        return -1;
    }

    // The convergence tests read the correction actually applied.
    theSOE->setX(deltaU);
    // Reached only when the domain update succeeded, so a failed iteration is not counted.
    numIncrLastStep += 1.0;
    return 0;
}

int LoadControl::sendSelf(int commitTag, ObjectChannel &theChannel) {
    // recvSelf() reads these five values by position, so the order must be the same in both.
    Vector data(5);
    data(0) = deltaLambda;
    data(1) = specNumIncr;
    data(2) = numIncrLastStep;
    data(3) = dLambdaMin;
    data(4) = dLambdaMax;
    if (theChannel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "LoadControl::sendSelf() - failed to send the Vector\n";
        return -1;
    }
    return 0;
}

int LoadControl::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(5);
    if (theChannel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "LoadControl::sendSelf() - failed to send the Vector\n";
        // After a failed receive the increment is 0, while the other parameters keep their old
        // values.
        deltaLambda = 0.0;
        return -1;
    }
    deltaLambda = data(0);
    specNumIncr = data(1);
    numIncrLastStep = data(2);
    dLambdaMin = data(3);
    dLambdaMax = data(4);
    // The starting increment is not among the values sent; a later revertToStart() therefore goes
    // back to the increment received here.
    initialDeltaLambda = deltaLambda;
    return 0;
}

void LoadControl::Print(MessageStream &s, int) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        s << "\t LoadControl - no associated AnalysisModel\n";
        return;
    }
    s << "\t LoadControl - currentLambda: " << theModel->getCurrentDomainTime()
      << "  deltaLambda: " << deltaLambda << "\n";
}
