/*
 * Advances a transient model one step at a time by solving at theta times the step ahead and
 * interpolating back. newStep saves the last response, derives the coefficients and predicts;
 * update adds each displacement correction, and getTangentWeights supplies the matching weights;
 * commit turns the result into the response at the end of the real step. domainChanged has to
 * prepare the vectors before newStep, and revertToLastCommit restores the saved response after a
 * failed step.
 */
#include "analysis/WilsonTheta.h"

#include "analysis/AnalysisModel.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

WilsonTheta::WilsonTheta(double theTheta) : WilsonTheta(theTheta, 0.0, 0.0, 0.0, 0.0) {}

// The vectors start null and stay so until domainChanged; newStep refuses to run before that.
WilsonTheta::WilsonTheta(double theTheta, double theAlphaM, double theBetaK, double theBetaKi,
                         double theBetaKc)
    : TransientIntegrator(classTags::integrator::WilsonTheta), theta(theTheta), deltaT(0.0),
      alphaM(theAlphaM), betaK(theBetaK), betaKi(theBetaKi), betaKc(theBetaKc), c1(0.0), c2(0.0),
      c3(0.0), Ut(nullptr), Utdot(nullptr), Utdotdot(nullptr), U(nullptr), Udot(nullptr),
      Udotdot(nullptr) {}

WilsonTheta::~WilsonTheta() {
    deleteVectors({&Ut, &Utdot, &Utdotdot, &U, &Udot, &Udotdot});
}

int WilsonTheta::newStep(double dt) {
    // The negated comparison refuses NaN as well as zero and negatives, here and for dt; both are
    // divisors below.
    if (!(theta > 0.0)) {
        *consoleStream << "Newton::newStep() - error in variable\n";
        *consoleStream << "theta: " << theta << " <= 0.0\n";
        return -1;
    }
    if (!(dt > 0.0)) {
        *consoleStream << "Newton::newStep() - error in variable\n";
        *consoleStream << "dT = " << dt << "\n";
        return -2;
    }
    deltaT = dt;
    c1 = 1.0;
    // With theta 1.4 and dt 0.1 the extended step is 0.14, so c2 is about 21.43 and c3 about
    // 306.1.
    c2 = 3.0 / (theta * dt);
    c3 = 2.0 * c2 / (theta * dt);

    AnalysisModel *theModel = getAnalysisModel();
    if (U == nullptr || theModel == nullptr) {
        *consoleStream << "Newton::newStep() - domainChange() failed or hasn't been called\n";
        return -3;
    }

    *Ut = *U;
    *Utdot = *Udot;
    *Utdotdot = *Udotdot;

    // The response for a zero displacement increment over theta dt.
    Udot->addVector(0.0, *Utdot, -2.0);
    Udot->addVector(1.0, *Utdotdot, -0.5 * theta * dt);
    Udotdot->addVector(0.0, *Utdotdot, -2.0);
    Udotdot->addVector(1.0, *Utdot, -6.0 / (theta * dt));

    theModel->setResponse(*U, *Udot, *Udotdot);
    theModel->applyLoadDomain(theModel->getCurrentDomainTime() + theta * dt);
    theModel->updateDomain();
    return 0;
}

int WilsonTheta::update(const Vector &deltaU) {
    int check = checkCorrection("WilsonTheta", U, deltaU);
    if (check < 0)
        return check;

    // c2 and c3 are the derivatives of velocity and acceleration with respect to displacement, so
    // the three vectors stay consistent over theta dt.
    U->addVector(1.0, deltaU, 1.0);
    Udot->addVector(1.0, deltaU, c2);
    Udotdot->addVector(1.0, deltaU, c3);
    AnalysisModel *theModel = getAnalysisModel();
    theModel->setResponse(*U, *Udot, *Udotdot);
    theModel->updateDomain();
    return 0;
}

int WilsonTheta::commit() {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        *consoleStream << "WARNING WilsonTheta::commit() - no AnalysisModel set\n";
        return -1;
    }
    if (U != nullptr) {
        double dt = deltaT;
        // The acceleration at t + dt on the linear variation over theta dt.
        Udotdot->addVector(1.0, *Utdotdot, -1.0);
        // With theta 2, an old acceleration of 1 and 5 at the extended time, the difference of 4
        // is halved and 1 added back: 3 at t + dt.
        Udotdot->addVector(1.0 / theta, *Utdotdot, 1.0);

        *Udot = *Utdot;
        // Needs the interpolated acceleration, so it must come after the lines above; the two
        // halves form the trapezoidal rule.
        Udot->addVector(1.0, *Udotdot, 0.5 * dt);
        Udot->addVector(1.0, *Utdotdot, 0.5 * dt);

        // With the same acceleration a at both ends the terms below add up to three sixths, the
        // familiar a * dt * dt / 2.
        double sixth = dt * dt * 0.16666666666666666;
        *U = *Ut;
        U->addVector(1.0, *Utdot, dt);
        U->addVector(1.0, *Udotdot, sixth);
        U->addVector(1.0, *Utdotdot, 2.0 * sixth);

        theModel->setResponse(*U, *Udot, *Udotdot);
        theModel->updateDomain();
    }
    // Back from t + theta dt to t + dt.
    double time = theModel->getCurrentDomainTime();
    // From t = 2 with dt 0.1 and theta 1.4, the loads were applied at 2.14; taking off 0.04 leaves
    // 2.1.
    theModel->setCurrentDomainTime(time - (theta - 1.0) * deltaT);
    return theModel->commitDomain();
}

int WilsonTheta::revertToLastCommit() {
    // A failed step must not leave its trial values as the next start.
    if (U != nullptr) {
        *U = *Ut;
        *Udot = *Utdot;
        *Udotdot = *Utdotdot;
    }
    return 0;
}

int WilsonTheta::revertToStart() {
    for (Vector *v : {Ut, Utdot, Utdotdot, U, Udot, Udotdot})
        if (v != nullptr)
            v->Zero();
    return 0;
}

int WilsonTheta::domainChanged() {
    // The addresses of the pointers are passed so that the pointers themselves can be set.
    int result = prepareResponse("WilsonTheta", alphaM, betaK, betaKi, betaKc,
                                 {&Ut, &Utdot, &Utdotdot, &U, &Udot, &Udotdot});
    if (result == 0)
        loadCommittedResponse(*U, *Udot, *Udotdot);
    return result;
}

bool WilsonTheta::getTangentWeights(TangentWeights &weights) const {
    // The tangent flag is not consulted: always the current stiffness.
    weights = {c1, c2, c3, false};
    return true;
}

int WilsonTheta::sendSelf(int commitTag, ObjectChannel &theChannel) {
    // Made once and kept: repeated sends allocate nothing.
    static Vector data(5);
    // This order is not the constructor's; recvSelf must read the same index for each value.
    data(0) = theta;
    data(1) = betaKi;
    data(2) = alphaM;
    data(3) = betaK;
    data(4) = betaKc;
    if (theChannel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WilsonTheta::sendSelf() - failed to send the data\n";
        return -1;
    }
    return 0;
}

int WilsonTheta::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    static Vector data(5);
    if (theChannel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WilsonTheta::recvSelf() - "
                       << " failed to receive the Vector\n";
        return -1;
    }
    // The step size and coefficients are not sent, because the next newStep derives them afresh.
    theta = data(0);
    betaKi = data(1);
    alphaM = data(2);
    betaK = data(3);
    betaKc = data(4);
    return 0;
}

void WilsonTheta::Print(MessageStream &s, int) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        s << "\t WilsonTheta - no associated AnalysisModel\n";
        return;
    }
    s << "\t WilsonTheta - currentTime: " << theModel->getCurrentDomainTime() << " theta: " << theta
      << "\n";
    s << "  Rayleigh Damping - alphaM: " << alphaM << "  betaK: " << betaK << "  betaKi: " << betaKi
      << "\n";
}
