/*
 * Advances displacement, velocity and acceleration over a time step by the Newmark rule, with
 * displacement or acceleration as the unknown. domainChanged must have set up the vectors before
 * newStep, which computes the coefficients, saves the start of the step and writes a predictor.
 * update then adds each correction to all three vectors with the same c1, c2 and c3 that
 * getTangentWeights reports, so matrix and update stay consistent. Both hand the response to the
 * model before they update the domain.
 */
#include "analysis/Newmark.h"

#include "analysis/AnalysisModel.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

Newmark::Newmark()
    : TransientIntegrator(classTags::integrator::Newmark), displ(true), gamma(0.0), beta(0.0),
      alphaM(0.0), betaK(0.0), betaKi(0.0), betaKc(0.0), c1(0.0), c2(0.0), c3(0.0), Ut(nullptr),
      Utdot(nullptr), Utdotdot(nullptr), U(nullptr), Udot(nullptr), Udotdot(nullptr) {}

Newmark::Newmark(double theGamma, double theBeta, bool dispFlag)
    : Newmark(theGamma, theBeta, 0.0, 0.0, 0.0, 0.0, dispFlag) {}

Newmark::Newmark(double theGamma, double theBeta, double theAlphaM, double theBetaK,
                 double theBetaKi, double theBetaKc, bool dispFlag)
    : TransientIntegrator(classTags::integrator::Newmark), displ(dispFlag), gamma(theGamma),
      beta(theBeta), alphaM(theAlphaM), betaK(theBetaK), betaKi(theBetaKi), betaKc(theBetaKc),
      c1(0.0), c2(0.0), c3(0.0), Ut(nullptr), Utdot(nullptr), Utdotdot(nullptr), U(nullptr),
      Udot(nullptr), Udotdot(nullptr) {}

Newmark::~Newmark() {
    deleteVectors({&Ut, &Utdot, &Utdotdot, &U, &Udot, &Udotdot});
}

int Newmark::newStep(double deltaT) {
    // The checks returning -1 to -3 all come before the response vectors are written, so a step
    // refused here leaves them untouched.
    if (beta == 0.0 || gamma == 0.0) {
        *consoleStream << "Newton::newStep() - error in variable\n";
        *consoleStream << "gamma = " << gamma << " beta= " << beta << "\n";
        return -1;
    }
    if (displ) {
        // Written as a negation so that a NaN step is refused too.
        if (!(deltaT > 0.0)) {
            *consoleStream << "Newton::newStep() - error in variable\n";
            *consoleStream << "dT = " << deltaT << "\n";
            return -2;
        }
        // The coefficients say how much displacement, velocity and acceleration change per unit of
        // the unknown. With gamma 0.5, beta 0.25 and deltaT 0.1, c2 is 20 and c3 is 400.
        c1 = 1.0;
        c2 = gamma / (beta * deltaT);
        c3 = 1.0 / (beta * deltaT * deltaT);
    } else {
        // For the same numbers the acceleration form gives c1 = 0.0025 and c2 = 0.05.
        c1 = beta * deltaT * deltaT;
        c2 = gamma * deltaT;
        c3 = 1.0;
    }

    AnalysisModel *theModel = getAnalysisModel();
    if (U == nullptr || theModel == nullptr) {
        *consoleStream << "Newton::newStep() - domainChange() failed or hasn't been called\n";
        return -3;
    }

    *Ut = *U;
    *Utdot = *Udot;
    *Utdotdot = *Udotdot;

    if (displ) {
        // The predictor for an unchanged displacement.
        Udot->addVector(0.0, *Utdot, 1.0 - gamma / beta);
        Udot->addVector(1.0, *Utdotdot, deltaT * (1.0 - 0.5 * gamma / beta));
        // These sums read the saved vectors because Udot is already overwritten, and the leading
        // 0.0 discards the old contents. With gamma 0.5 and beta 0.25 the velocity factors are -1
        // and 0, and the acceleration factors are -1 and -4/deltaT.
        Udotdot->addVector(0.0, *Utdotdot, 1.0 - 0.5 / beta);
        Udotdot->addVector(1.0, *Utdot, -1.0 / (deltaT * beta));
    } else {
        // The predictor here keeps the acceleration and moves U and Udot as if it were constant
        // over the step. U must be advanced before Udot, since it needs the old velocity.
        U->addVector(1.0, *Utdot, deltaT);
        U->addVector(1.0, *Utdotdot, 0.5 * deltaT * deltaT);
        Udot->addVector(1.0, *Utdotdot, deltaT);
    }

    theModel->setResponse(*U, *Udot, *Udotdot);
    double time = theModel->getCurrentDomainTime() + deltaT;
    if (theModel->updateDomain(time, deltaT) < 0) {
        *consoleStream << "Newmark::newStep() - failed to update the domain\n";
        return -4;
    }
    return 0;
}

int Newmark::update(const Vector &deltaU) {
    int check = checkCorrection("Newmark", U, deltaU);
    if (check < 0)
        return check;

    if (displ) {
        U->addVector(1.0, deltaU, 1.0);
        Udot->addVector(1.0, deltaU, c2);
        Udotdot->addVector(1.0, deltaU, c3);
    } else {
        Udotdot->addVector(1.0, deltaU, 1.0);
        U->addVector(1.0, deltaU, c1);
        Udot->addVector(1.0, deltaU, c2);
    }

    AnalysisModel *theModel = getAnalysisModel();
    theModel->setResponse(*U, *Udot, *Udotdot);
    if (theModel->updateDomain() < 0) {
        *consoleStream << "Newmark::update() - failed to update the domain\n";
        return -4;
    }
    return 0;
}

int Newmark::revertToLastCommit() {
    // Only this object's vectors go back to the copies made by the latest newStep; the model's
    // response is not set here.
    if (U != nullptr) {
        *U = *Ut;
        *Udot = *Utdot;
        *Udotdot = *Utdotdot;
    }
    return 0;
}

int Newmark::revertToStart() {
    for (Vector *v : {Ut, Utdot, Utdotdot, U, Udot, Udotdot})
        if (v != nullptr)
            v->Zero();
    return 0;
}

int Newmark::domainChanged() {
    int result = prepareResponse("Newmark", alphaM, betaK, betaKi, betaKc,
                                 {&Ut, &Utdot, &Utdotdot, &U, &Udot, &Udotdot});
    // Only the current vectors are loaded; newStep fills the saved copies from them.
    if (result == 0)
        loadCommittedResponse(*U, *Udot, *Udotdot);
    return result;
}

bool Newmark::getTangentWeights(TangentWeights &weights) const {
    // The initial stiffness on request; every other request (the current or
    // a secant tangent) takes the current stiffness, so that an element's
    // stiffness never drops out of the iteration matrix.
    weights = {c1, c2, c3, statusFlag == 1};
    return true;
}

int Newmark::sendSelf(int commitTag, ObjectChannel &theChannel) {
    // The slot order must match recvSelf. Entry 3 is a constant that recvSelf does not read, and
    // c1 to c3 are left out because newStep computes them afresh.
    Vector data(8);
    data(0) = gamma;
    data(1) = beta;
    data(2) = displ ? 1.0 : 0.0;
    data(3) = 1.0;
    data(4) = alphaM;
    data(5) = betaK;
    data(6) = betaKi;
    data(7) = betaKc;
    if (theChannel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING Newmark::sendSelf() - could not send data\n";
        return -1;
    }
    return 0;
}

int Newmark::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(8);
    if (theChannel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING Newmark::recvSelf() - could not receive data\n";
        // After a failed receive these values replace the zeros of the blank constructor, which
        // newStep would refuse. The other members keep what they had.
        gamma = 0.5;
        beta = 0.25;
        return -1;
    }
    gamma = data(0);
    beta = data(1);
    displ = data(2) == 1.0;
    alphaM = data(4);
    betaK = data(5);
    betaKi = data(6);
    betaKc = data(7);
    return 0;
}

void Newmark::Print(MessageStream &s, int) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        s << "\t Newmark - no associated AnalysisModel\n";
        return;
    }
    s << "\t Newmark - currentTime: " << theModel->getCurrentDomainTime();
    s << "  gamma: " << gamma << "  beta: " << beta << "\n";
    s << " c1: " << c1 << " c2: " << c2 << " c3: " << c3 << "\n";
    s << "  Rayleigh Damping - alphaM: " << alphaM << "  betaK: " << betaK
      << "   betaKi: " << betaKi << "\n";
}
