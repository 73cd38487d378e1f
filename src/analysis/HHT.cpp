/*
 * Advances a transient analysis step by step, predicting a response and then correcting it until
 * the step is committed. domainChanged has to set up the vectors before newStep, which saves the
 * last response in Ut, Utdot and Utdotdot, sets c1 to c3 and sends a weighted prediction to the
 * model. Each update adds a displacement correction to the trial and the weighted vectors using
 * those factors. commit then hands over the unweighted response, while revertToLastCommit copies
 * the saved one back.
 */
#include "analysis/HHT.h"

#include "analysis/AnalysisModel.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

namespace {
double gammaOf(double alpha) {
    return 1.5 - alpha;
}
double betaOf(double alpha) {
    return (2.0 - alpha) * (2.0 - alpha) * 0.25;
}
} // namespace

HHT::HHT(double theAlpha)
    : HHT(classTags::integrator::HHT, "HHT", true, theAlpha, betaOf(theAlpha), gammaOf(theAlpha),
          0.0, 0.0, 0.0, 0.0) {}

HHT::HHT(double theAlpha, double theAlphaM, double theBetaK, double theBetaKi, double theBetaKc)
    : HHT(classTags::integrator::HHT, "HHT", true, theAlpha, betaOf(theAlpha), gammaOf(theAlpha),
          theAlphaM, theBetaK, theBetaKi, theBetaKc) {}

HHT::HHT(double theAlpha, double theBeta, double theGamma)
    : HHT(classTags::integrator::HHT, "HHT", true, theAlpha, theBeta, theGamma, 0.0, 0.0, 0.0,
          0.0) {}

HHT::HHT(double theAlpha, double theBeta, double theGamma, double theAlphaM, double theBetaK,
         double theBetaKi, double theBetaKc)
    : HHT(classTags::integrator::HHT, "HHT", true, theAlpha, theBeta, theGamma, theAlphaM, theBetaK,
          theBetaKi, theBetaKc) {}

// The other constructors all end here. The vectors stay null until domainChanged and c1 to c3 stay
// zero until newStep. Only the pointer to the name is kept, so the string must outlive the
// integrator; a literal does.
HHT::HHT(int classTag, const char *theName, bool weight, double theAlpha, double theBeta,
         double theGamma, double theAlphaM, double theBetaK, double theBetaKi, double theBetaKc)
    : TransientIntegrator(classTag), alpha(theAlpha), gamma(theGamma), beta(theBeta),
      alphaM(theAlphaM), betaK(theBetaK), betaKi(theBetaKi), betaKc(theBetaKc), name(theName),
      weightStiffness(weight), c1(0.0), c2(0.0), c3(0.0), Ut(nullptr), Utdot(nullptr),
      Utdotdot(nullptr), U(nullptr), Udot(nullptr), Udotdot(nullptr), Ualpha(nullptr),
      Udotalpha(nullptr) {}

HHT::~HHT() {
    deleteVectors({&Ut, &Utdot, &Utdotdot, &U, &Udot, &Udotdot, &Ualpha, &Udotalpha});
}

int HHT::newStep(double deltaT) {
    // Beta is a divisor in c2, c3 and the predictor, so zero has to be refused before they are
    // computed.
    if (beta == 0.0 || gamma == 0.0) {
        *consoleStream << name << "::newStep() - error in variable\n";
        *consoleStream << "gamma = " << gamma << " beta= " << beta << "\n";
        return -1;
    }
    // Written as a negated comparison so that a NaN step is refused too; deltaT <= 0.0 would let
    // it through.
    if (!(deltaT > 0.0)) {
        *consoleStream << name << "::newStep() - error in variable\n";
        *consoleStream << "dT = " << deltaT << "\n";
        return -2;
    }
    c1 = weightStiffness ? alpha : 1.0;
    // c2 and c3 are the changes of velocity and acceleration per unit change of displacement. With
    // alpha 1.0 and deltaT 0.1, c2 is 0.5 / 0.025 = 20 and c3 is 1 / 0.0025 = 400.
    c2 = gamma / (beta * deltaT);
    c3 = 1.0 / (beta * deltaT * deltaT);

    AnalysisModel *theModel = getAnalysisModel();
    if (U == nullptr || theModel == nullptr) {
        *consoleStream << name << "::newStep() - domainChange() failed or hasn't been called\n";
        return -3;
    }

    *Ut = *U;
    *Utdot = *Udot;
    *Utdotdot = *Udotdot;

    // The predictor keeps the displacement at its old value and takes the velocity and
    // acceleration that Newmark's formulas then demand. With gamma 0.5 and beta 0.25 the velocity
    // becomes -Utdot, and the acceleration becomes -Utdotdot - 4 Utdot / deltaT. The old values
    // are read from the saved copies because Udot is overwritten before Udotdot is formed.
    Udot->addVector(0.0, *Utdot, 1.0 - gamma / beta);
    Udot->addVector(1.0, *Utdotdot, deltaT * (1.0 - 0.5 * gamma / beta));
    Udotdot->addVector(0.0, *Utdotdot, 1.0 - 0.5 / beta);
    Udotdot->addVector(1.0, *Utdot, -1.0 / (deltaT * beta));

    *Ualpha = *Ut;
    // Ualpha needs no weighting because U still equals Ut here, whereas Udot has just moved away
    // from Utdot.
    Udotalpha->addVector(0.0, *Utdot, 1.0 - alpha);
    Udotalpha->addVector(1.0, *Udot, alpha);

    theModel->setResponse(*Ualpha, *Udotalpha, *Udotdot);
    // The time moves by the whole step, even though the displacements and velocities are weighted
    // by alpha.
    double time = theModel->getCurrentDomainTime() + deltaT;
    if (theModel->updateDomain(time, deltaT) < 0) {
        *consoleStream << "HHT::newStep() - failed to update the domain\n";
        return -4;
    }
    return 0;
}

int HHT::update(const Vector &deltaU) {
    // A rejected correction returns its code before any response vector has changed.
    int check = checkCorrection(name, U, deltaU);
    if (check < 0)
        return check;

    U->addVector(1.0, deltaU, 1.0);
    Udot->addVector(1.0, deltaU, c2);
    Udotdot->addVector(1.0, deltaU, c3);
    // Scaling the correction by alpha keeps Ualpha equal to (1 - alpha) Ut + alpha U after every
    // iteration without recomputing it; the next line does the same for the velocity.
    Ualpha->addVector(1.0, deltaU, alpha);
    Udotalpha->addVector(1.0, deltaU, alpha * c2);

    AnalysisModel *theModel = getAnalysisModel();
    theModel->setResponse(*Ualpha, *Udotalpha, *Udotdot);
    if (theModel->updateDomain() < 0) {
        *consoleStream << name << "::update() - failed to update the domain\n";
        return -4;
    }
    return 0;
}

int HHT::commit() {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        *consoleStream << "WARNING " << name << "::commit() - no AnalysisModel set\n";
        return -1;
    }
    if (U != nullptr) {
        // The model still holds the weighted response from the last iteration, so it must be
        // updated with the unweighted one before the domain commits.
        theModel->setResponse(*U, *Udot, *Udotdot);
        theModel->updateDomain();
    }
    return theModel->commitDomain();
}

// Ualpha and Udotalpha are left alone because newStep rebuilds both from the saved vectors.
int HHT::revertToLastCommit() {
    if (U != nullptr) {
        *U = *Ut;
        *Udot = *Utdot;
        *Udotdot = *Utdotdot;
    }
    return 0;
}

int HHT::revertToStart() {
    for (Vector *v : {Ut, Utdot, Utdotdot, U, Udot, Udotdot, Ualpha, Udotalpha})
        if (v != nullptr)
            v->Zero();
    return 0;
}

int HHT::domainChanged() {
    // Ualpha and Udotalpha are set by newStep alone.
    int result =
        prepareResponse(name, alphaM, betaK, betaKi, betaKc,
                        {&Ut, &Utdot, &Utdotdot, &U, &Udot, &Udotdot, &Ualpha, &Udotalpha});
    // The vectors can be dereferenced only after prepareResponse has succeeded; any other result
    // goes back to the caller unchanged.
    if (result == 0)
        loadCommittedResponse(*U, *Udot, *Udotdot);
    return result;
}

// The damping forces of the residual act on the alpha-weighted velocity,
// which moves by alpha c2 per unit correction: HHT weights the damping part
// of its tangent by alpha as it weights the stiffness part, so that a linear
// model follows the HHT recurrence in one solve. HHT1 keeps the weight 1.0
// of its stiffness part for the damping part too.
double HHT::dampingWeight() const {
    // With alpha 0.9 and deltaT 0.1, c2 is 0.6 / 0.03025, about 19.83, so HHT uses about 17.85 and
    // HHT1 the full 19.83.
    return weightStiffness ? alpha * c2 : c2;
}

bool HHT::getTangentWeights(TangentWeights &weights) const {
    // Only the initial stiffness replaces the current one: a secant request
    // keeps the element's current stiffness in the iteration matrix.
    weights = {c1, dampingWeight(), c3, statusFlag == 1};
    return true;
}

// Only the parameters travel: newStep derives c1 to c3 again, and the response vectors are not
// part of the message. The slot order must match recvSelf, which does not read slot 3.
int HHT::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(8);
    data(0) = alpha;
    data(1) = beta;
    data(2) = gamma;
    data(3) = 1.0;
    data(4) = alphaM;
    data(5) = betaK;
    data(6) = betaKi;
    data(7) = betaKc;
    if (theChannel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING " << name << "::sendSelf() - could not send data\n";
        return -1;
    }
    return 0;
}

int HHT::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(8);
    if (theChannel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING " << name << "::recvSelf() - could not receive data\n";
        return -1;
    }
    alpha = data(0);
    beta = data(1);
    gamma = data(2);
    alphaM = data(4);
    betaK = data(5);
    betaKi = data(6);
    betaKc = data(7);
    return 0;
}

void HHT::Print(MessageStream &s, int) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        s << "\t HHT - no associated AnalysisModel\n";
        return;
    }
    s << "\t HHT - currentTime: " << theModel->getCurrentDomainTime() << "\n";
    s << "\t alpha = " << alpha << "\n";
    s << "\t beta  = " << beta << "\n";
    s << "\t gamma = " << gamma << "\n";
    s << "  Rayleigh Damping - alphaM: " << alphaM << "  betaK: " << betaK
      << "   betaKi: " << betaKi << "\n";
}
