#include "material/uniaxial/PyLiq1.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

PyLiq1::PyLiq1(int tag, int classTag, int soilType, double pult, double y50, double drag,
               double dashpot, double pRes_, int solidElem1, int solidElem2, Domain *domain)
    : LiquefiableSpring(solidElem1, solidElem2, domain, tag, classTag, soilType, pult, y50, drag,
                        dashpot),
      pRes(pRes_) {
    revertToStart();
}

PyLiq1::PyLiq1() : LiquefiableSpring(classTags::uniaxial::PyLiq1), pRes(0.0) {}

PyLiq1::~PyLiq1() = default;

// The trial ratio keeps the committed one while the spring has not moved,
// and while it unloads towards zero; a ratio falling below the committed one
// (dilation) is reached on the stiffness of the committed ratio, and always
// lies between the stress-state ratio and the committed one.
double PyLiq1::trialRatio(double p0) {
    double trialRu = ru;
    if (Tdisp == Cdisp && Tforce == Cforce)
        trialRu = Cru;

    if (trialRu < Cru) {
        maxTangent = (pult / y50) * (1.0 - Cru);
        // Unloading towards zero keeps the committed ratio.
        if (Cdisp > 0.0 && Cdisp > Tdisp && p0 > 0.0)
            trialRu = Cru;
        if (Cdisp < 0.0 && Cdisp < Tdisp && p0 < 0.0)
            trialRu = Cru;
        const double yc = Cdisp + p0 * (Cru - trialRu) / maxTangent;
        if ((Cdisp > 0.0 && Cdisp < Tdisp && yc > Tdisp) ||
            (Cdisp < 0.0 && Cdisp > Tdisp && yc < Tdisp))
            trialRu = 1.0 - (maxTangent * (Tdisp - Cdisp) + Cforce) / p0;
        if (trialRu > Cru)
            trialRu = Cru;
        if (trialRu < ru)
            trialRu = ru;
    }
    return trialRu;
}

int PyLiq1::revertToStart() {
    if (LiquefiableSpring::revertToStart() < 0)
        return -1;
    if (pRes <= 0.0)
        pRes = 0.01 * pult;
    if (pRes > pult)
        pRes = pult;
    return 0;
}

UniaxialMaterial *PyLiq1::getCopy() {
    return new PyLiq1(*this);
}

void PyLiq1::Print(MessageStream &s, int) {
    s << "PyLiq1, tag: " << getTag() << "\n";
    s << "  soilType: " << soilType << "\n";
    s << "  pult: " << pult << "\n";
    s << "  y50: " << y50 << "\n";
    s << "  drag: " << drag << "\n";
    s << "  pResidual: " << pRes << "\n";
    s << "  dashpot: " << dashpot << "\n";
    s << "  solidElem1: " << solidElem1 << "\n";
    s << "  solidElem2: " << solidElem2 << "\n";
}
