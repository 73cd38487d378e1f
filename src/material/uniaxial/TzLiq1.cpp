#include "material/uniaxial/TzLiq1.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

TzLiq1::TzLiq1(int tag, int classTag, int tzType, double tult, double z50, double dashpot,
               int solidElem1, int solidElem2, Domain *domain)
    : LiquefiableSpring(solidElem1, solidElem2, domain, tag, classTag, tzType, tult, z50, dashpot) {
    revertToStart();
}

TzLiq1::TzLiq1() : LiquefiableSpring(classTags::uniaxial::TzLiq1) {}

TzLiq1::~TzLiq1() = default;

// Unlike the p-y spring's rule: without a change since the commit the trial
// ratio stays where it is (not at the committed one), the dilation branch is
// entered on the stress-state ratio, and its result is not bounded by the
// committed and the stress-state ratios.
double TzLiq1::trialRatio(double t0) {
    double trialRu = Tru;
    if (Tdisp != Cdisp || Tforce != Cforce)
        trialRu = ru;

    if (ru < Cru) {
        maxTangent = (tult / z50) * (1.0 - Cru);
        if (Cdisp > 0.0 && Cdisp > Tdisp && t0 > 0.0)
            trialRu = Cru;
        if (Cdisp < 0.0 && Cdisp < Tdisp && t0 < 0.0)
            trialRu = Cru;
        const double zc = Cdisp + t0 * (Cru - trialRu) / maxTangent;
        if ((Cdisp > 0.0 && Cdisp < Tdisp && zc > Tdisp) ||
            (Cdisp < 0.0 && Cdisp > Tdisp && zc < Tdisp))
            trialRu = 1.0 - (maxTangent * (Tdisp - Cdisp) + Cforce) / t0;
    }
    return trialRu;
}

UniaxialMaterial *TzLiq1::getCopy() {
    return new TzLiq1(*this);
}

void TzLiq1::Print(MessageStream &s, int) {
    s << "TzLiq1, tag: " << getTag() << "\n";
    s << "  tzType: " << tzType << "\n";
    s << "  tult: " << tult << "\n";
    s << "  z50: " << z50 << "\n";
    s << "  dashpot: " << dashpot << "\n";
    s << "  solidElem1: " << solidElem1 << "\n";
    s << "  solidElem2: " << solidElem2 << "\n";
}
