/*
 * Runs the Newmark rule around a stored predictor. newStep moves U and Udot forward as if the new
 * acceleration were zero and copies them into Up and Updot; each update then recomputes
 * acceleration and velocity from the distance between U and Up, so they follow from the total
 * displacement and not from summed increments. domainChanged must have set up the vectors before
 * the first step. It also serves to undo a step, because newStep overwrites the old response
 * without keeping a copy.
 */
#include "analysis/Newmark1.h"

#include "analysis/AnalysisModel.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

Newmark1::Newmark1(double theGamma, double theBeta, bool)
    : Newmark1(theGamma, theBeta, 0.0, 0.0, 0.0, 0.0) {}

Newmark1::Newmark1(double theGamma, double theBeta, double theAlphaM, double theBetaK,
                   double theBetaKi, double theBetaKc)
    : TransientIntegrator(classTags::integrator::Newmark1), gamma(theGamma), beta(theBeta),
      alphaM(theAlphaM), betaK(theBetaK), betaKi(theBetaKi), betaKc(theBetaKc), c1(0.0), c2(0.0),
      c3(0.0), c4(0.0), Up(nullptr), Updot(nullptr), U(nullptr), Udot(nullptr), Udotdot(nullptr) {}

Newmark1::~Newmark1() {
    deleteVectors({&Up, &Updot, &U, &Udot, &Udotdot});
}

int Newmark1::newStep(double deltaT) {
    if (beta == 0.0 || gamma == 0.0) {
        *consoleStream << "Newton::newStep() - error in variable\n";
        *consoleStream << "gamma = " << gamma << " beta= " << beta << "\n";
        return -1;
    }
    if (!(deltaT > 0.0)) {
        *consoleStream << "Newmark1::newStep() - error in variable\n";
        *consoleStream << "dT = " << deltaT << "\n";
        return -2;
    }
    c1 = 1.0;
    c2 = gamma / (beta * deltaT);
    c3 = 1.0 / (beta * deltaT * deltaT);
    // c2 equals c3 times c4, which makes the velocity computed in update agree with the tangent
    // weight. With gamma 0.5, beta 0.25 and deltaT 0.1, 400 times 0.05 gives 20.
    c4 = gamma * deltaT;

    AnalysisModel *theModel = getAnalysisModel();
    if (U == nullptr || theModel == nullptr) {
        *consoleStream << "Newton::newStep() - domainChange() failed or hasn't been called\n";
        return -3;
    }

    // The order matters: U needs the old velocity and acceleration, and Udot needs the old
    // acceleration before it is zeroed. With the numbers above, each unit of old acceleration adds
    // 0.0025 to U and 0.05 to Udot.
    U->addVector(1.0, *Udot, deltaT);
    U->addVector(1.0, *Udotdot, deltaT * deltaT * (0.5 - beta));
    Udot->addVector(1.0, *Udotdot, deltaT * (1.0 - gamma));
    Udotdot->Zero();
    *Up = *U;
    *Updot = *Udot;

    theModel->setResponse(*U, *Udot, *Udotdot);
    double time = theModel->getCurrentDomainTime() + deltaT;
    if (theModel->updateDomain(time, deltaT) < 0) {
        *consoleStream << "Newmark1::newStep() - failed to update the domain\n";
        return -4;
    }
    return 0;
}

int Newmark1::update(const Vector &deltaU) {
    int check = checkCorrection("Newmark1", U, deltaU);
    if (check < 0)
        return check;

    U->addVector(1.0, deltaU, 1.0);
    // Udotdot = c3 (U - Up), Udot = Updot + c4 Udotdot, in place.
    *Udotdot = *U;
    // If U lies 0.01 above Up and c3 is 400, the acceleration becomes 4; with c4 = 0.05 the
    // velocity is then Updot plus 0.2.
    Udotdot->addVector(c3, *Up, -c3);
    *Udot = *Updot;
    Udot->addVector(1.0, *Udotdot, c4);

    AnalysisModel *theModel = getAnalysisModel();
    theModel->setResponse(*U, *Udot, *Udotdot);
    if (theModel->updateDomain() < 0) {
        *consoleStream << "Newmark1::newStep() - failed to update the domain\n";
        return -4;
    }
    return 0;
}

int Newmark1::revertToLastCommit() {
    // This also runs prepareResponse again, and a failure there is returned to the caller.
    return domainChanged();
}

int Newmark1::revertToStart() {
    for (Vector *v : {U, Udot, Udotdot, Up, Updot})
        if (v != nullptr)
            v->Zero();
    return 0;
}

int Newmark1::domainChanged() {
    int result = prepareResponse("Newmark1", alphaM, betaK, betaKi, betaKc,
                                 {&U, &Udot, &Udotdot, &Up, &Updot});
    if (result == 0)
        loadCommittedResponse(*U, *Udot, *Udotdot);
    return result;
}

bool Newmark1::getTangentWeights(TangentWeights &weights) const {
    // As in Newmark: only the initial stiffness replaces the current one.
    weights = {c1, c2, c3, statusFlag == 1};
    return true;
}

int Newmark1::sendSelf(int commitTag, ObjectChannel &theChannel) {
    // The Rayleigh factors start at entry 3 here but at entry 4 in Newmark, so the two layouts
    // cannot be exchanged. Entry 2 is a constant that recvSelf skips.
    Vector data(7);
    data(0) = gamma;
    data(1) = beta;
    data(2) = 1.0;
    data(3) = alphaM;
    data(4) = betaK;
    data(5) = betaKi;
    data(6) = betaKc;
    if (theChannel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING Newmark1::sendSelf() - could not send data\n";
        return -1;
    }
    return 0;
}

int Newmark1::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(7);
    if (theChannel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING Newmark1::recvSelf() - could not receive data\n";
        // Only gamma and beta fall back to the average-acceleration values; the Rayleigh factors
        // stay as they were.
        gamma = 0.5;
        beta = 0.25;
        return -1;
    }
    gamma = data(0);
    beta = data(1);
    alphaM = data(3);
    betaK = data(4);
    betaKi = data(5);
    betaKc = data(6);
    return 0;
}

void Newmark1::Print(MessageStream &s, int) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        s << "\t Newmark1 - no associated AnalysisModel\n";
        return;
    }
    s << "\t Newmark1 - currentTime: " << theModel->getCurrentDomainTime();
    s << "  gamma: " << gamma << "  beta: " << beta << "\n";
    s << " c1: " << c1 << " c2: " << c2 << " c3: " << c3 << "\n";
    s << "  Rayleigh Damping - alphaM: " << alphaM << "  betaK: " << betaK << "  betaKi: " << betaKi
      << "\n";
}
