/*
 * Sets up the HHT base class with the stiffness weighting switched off and prints its own summary;
 * stepping, committing and reverting are inherited.
 */
#include "analysis/HHT1.h"

#include "analysis/AnalysisModel.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"

HHT1::HHT1(double theAlpha) : HHT1(theAlpha, 0.0, 0.0, 0.0, 0.0) {}

// Passing false makes newStep set c1 to 1.0 and leaves alpha out of the damping weight, while the
// response sent to the model is still weighted by alpha. Alpha 0.9 gives beta 0.3025 and gamma
// 0.6, the same values as HHT.
HHT1::HHT1(double theAlpha, double theAlphaM, double theBetaK, double theBetaKi, double theBetaKc)
    : HHT(classTags::integrator::HHT1, "HHT1", false, theAlpha,
          (2.0 - theAlpha) * (2.0 - theAlpha) * 0.25, 1.5 - theAlpha, theAlphaM, theBetaK,
          theBetaKi, theBetaKc) {}

HHT1::~HHT1() = default;

void HHT1::Print(MessageStream &s, int) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        s << "\t HHT1 - no associated AnalysisModel\n";
        return;
    }
    s << "\t HHT1 - currentTime: " << theModel->getCurrentDomainTime() << " alpha: " << alpha
      << " gamma: " << gamma << "  beta: " << beta << "\n";
    s << "  Rayleigh Damping - alphaM: " << alphaM << "  betaK: " << betaK << " betaKi: " << betaKi
      << "\n";
}
